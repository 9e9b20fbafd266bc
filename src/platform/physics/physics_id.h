#pragma once
// Handles to things living in a PhysicsWorld.
//
// How to use: keep the PhysicsId that PhysicsWorld::add...() returns and pass it back to act on the
// thing. A removed thing's id reads as invalid (PhysicsWorld::contains() is false) and every call made
// with it does nothing, so a stale id never reaches a freed Bullet object. A default id is empty.
#include <compare>
#include <cstdint>

namespace fd {

// Whatever the runtime uses to name the scene object behind a physics thing; 0 means none.
using OwnerId = std::uint64_t;

struct PhysicsId {
    std::uint32_t index = 0;
    // 0 only for the empty id; a slot's generation grows each time it is reused.
    std::uint32_t generation = 0;

    bool empty() const { return generation == 0; }
    explicit operator bool() const { return !empty(); }
    auto operator<=>(const PhysicsId&) const = default;
};

}  // namespace fd
