#pragma once
// Runs the timed sequences of one world: a time-ordered queue of waits in game time, so a frame in
// which nothing is due costs a look at the queue's head.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace fd {

class Component;
class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    void start(Component& owner, Routine routine);
    void stopAll(Component& owner);
    // Resumes every routine whose wait is over at game time `now`, and those waiting a frame.
    void resumeDue(double now);
    size_t running() const { return live_; }

    // Used by the awaiters.
    void waitUntil(double when, uint32_t slot, uint32_t generation, std::coroutine_handle<> h);
    void waitFrame(uint32_t slot, uint32_t generation, std::coroutine_handle<> h);
    double now() const;

private:
    struct Slot {
        Routine::Handle root;
        ComponentId owner;
        uint32_t generation = 1;
        bool running = false;
        bool stopRequested = false;
        bool inUse = false;
    };
    struct Wait {
        double when;
        uint64_t order;
        uint32_t slot;
        uint32_t generation;
        std::coroutine_handle<> handle;
    };
    void resume(uint32_t slot, uint32_t generation, std::coroutine_handle<> h);
    void finish(uint32_t slot);
    static bool later(const Wait& a, const Wait& b) {
        return a.when != b.when ? a.when > b.when : a.order > b.order;
    }

    World& world_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<Wait> timed_;  // min-heap by (when, order)
    std::vector<Wait> nextFrame_, resumingNow_;
    uint64_t order_ = 0;
    size_t live_ = 0;
};

}  // namespace fd
