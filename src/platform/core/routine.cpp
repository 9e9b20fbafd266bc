/*
 * Keeps coroutines in numbered slots and resumes them when their waits are over. start() gives a
 * routine a slot and runs it up to its first wait; the awaiters queue a Wait with slot, generation
 * and handle, which resumeDue() passes to resume(). The generation shows whether the slot still
 * belongs to the routine that made the wait, so finish() voids queued waits just by raising it.
 * stopAll() only marks a routine that is on the stack, and resume() finishes it afterwards.
 */
#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/world.h"

namespace fd {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A nested routine hands control straight back to the one awaiting it, without a trip through
    // the scheduler. The outermost has no continuation, so the no-op handle returns control to
    // resume().
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Rethrowing is how the exception's type is found. It goes no further: a nested routine that
    // throws ends like a finished one, and the routine awaiting it carries on.
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("a timed sequence ended with an exception: ") + e.what());
    } catch (...) {
        log::error("a timed sequence ended with an unknown exception");
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.scheduler->waitUntil(p.scheduler->now() + seconds, p.slot, p.generation, h);
}

void WaitNextFrame::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.scheduler->waitFrame(p.slot, p.generation, h);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_)
        if (s.inUse && s.root) s.root.destroy();
}

double RoutineScheduler::now() const {
    return world_.time().time;
}

void RoutineScheduler::start(Component& owner, Routine routine) {
    auto h = routine.release();
    if (!h) return;
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.root = h;
    s.owner = owner.id();
    s.inUse = true;
    s.running = false;
    s.stopRequested = false;
    auto& p = h.promise();
    p.slot = index;
    p.generation = s.generation;
    p.scheduler = this;
    // Listed with the owner before the first run, so a stopAll() made during that run finds the
    // routine.
    owner.routines_.emplace_back(index, s.generation);
    ++live_;
    resume(index, s.generation, h);
}

void RoutineScheduler::resume(uint32_t index, uint32_t generation, std::coroutine_handle<> h) {
    if (index >= slots_.size()) return;
    if (slots_[index].generation != generation || !slots_[index].inUse) return;
    slots_[index].running = true;
    h.resume();
    Slot& s = slots_[index];  // the vector may have grown while the routine ran
    s.running = false;
    if (s.stopRequested || s.root.done()) finish(index);
}

void RoutineScheduler::finish(uint32_t index) {
    Slot& s = slots_[index];
    if (!s.inUse) return;
    if (auto* owner = world_.component(s.owner)) {
        auto& list = owner->routines_;
        auto it = std::find(list.begin(), list.end(), std::make_pair(index, s.generation));
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
    // The slot is emptied and freed before the frame goes, since destroy() runs the destructors of
    // the routine's locals, which may call back into the scheduler. A nested routine held in the
    // frame is destroyed with it.
    auto root = s.root;
    s.root = {};
    s.inUse = false;
    s.stopRequested = false;
    ++s.generation;  // every wait still queued for it is now stale
    if (s.generation == 0) s.generation = 1;
    free_.push_back(index);
    --live_;
    root.destroy();
}

void RoutineScheduler::stopAll(Component& owner) {
    // Taken out whole, because finish() removes entries from owner.routines_ and would disturb the
    // loop.
    auto list = std::move(owner.routines_);
    owner.routines_.clear();
    for (auto [index, generation] : list) {
        if (index >= slots_.size()) continue;
        Slot& s = slots_[index];
        if (!s.inUse || s.generation != generation) continue;
        if (s.running) {
            // It is on the stack right now: it is destroyed as soon as it next waits or ends.
            s.stopRequested = true;
            owner.routines_.emplace_back(index, generation);
        } else {
            finish(index);
        }
    }
}

void RoutineScheduler::waitUntil(double when, uint32_t slot, uint32_t generation, std::coroutine_handle<> h) {
    // A wait that is already over still lasts until the next frame, so a loop of zero waits cannot
    // hold a frame forever.
    if (when <= now()) return waitFrame(slot, generation, h);
    timed_.push_back(Wait{when, order_++, slot, generation, h});
    std::push_heap(timed_.begin(), timed_.end(), later);
}

void RoutineScheduler::waitFrame(uint32_t slot, uint32_t generation, std::coroutine_handle<> h) {
    nextFrame_.push_back(Wait{0, order_++, slot, generation, h});
}

void RoutineScheduler::resumeDue(double t) {
    // Frame waits first, in the order they were made; waits added while resuming go to the next frame.
    resumingNow_.swap(nextFrame_);
    for (auto& w : resumingNow_) resume(w.slot, w.generation, w.handle);
    resumingNow_.clear();
    while (!timed_.empty() && timed_.front().when <= t) {
        // Off the heap before resuming, as the routine may push a new wait onto timed_.
        std::pop_heap(timed_.begin(), timed_.end(), later);
        Wait w = timed_.back();
        timed_.pop_back();
        resume(w.slot, w.generation, w.handle);
    }
}

}  // namespace fd
