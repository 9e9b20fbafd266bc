#pragma once
// Handles to scene objects and components: an index into the world's table and the generation of
// the slot when the handle was taken. A removed object bumps its slot's generation, so every handle
// to it reads as empty from then on instead of dangling.
#include <cstdint>
#include <functional>

namespace fd {

struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live slot: a default SlotId is empty

    bool empty() const { return generation == 0; }
    friend bool operator==(const SlotId&, const SlotId&) = default;
};

struct ObjectId : SlotId {};
struct ComponentId : SlotId {};

}  // namespace fd
