#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Routine LevelFinisher::finish() {
//       co_await seconds(WinDelay);   // game time: stands still while the time scale is 0
//       GM->LevelComplete();
//   }
//   ... startRoutine(finish());
//
// A routine runs at once up to its first wait. It stops (its frame is destroyed) when its owner's
// object is deactivated or removed, never when the owner is only disabled. `co_await other()` runs
// another routine to its end as part of this one.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace fd {

class RoutineScheduler;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        uint32_t slot = 0;  // scheduler slot of the outermost routine, 0 until started
        uint32_t generation = 0;
        RoutineScheduler* scheduler = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept;
    void await_resume() noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits in game time; resumes in the frame whose game time reaches it.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
// Waits until the next frame, whatever the time scale.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float s) {
    return WaitSeconds{s};
}
inline WaitNextFrame nextFrame() {
    return {};
}

template <class P>
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& child = handle_.promise();
    auto& up = parent.promise();
    child.slot = up.slot;
    child.generation = up.generation;
    child.scheduler = up.scheduler;
    child.continuation = parent;
    return handle_;  // symmetric transfer: run the child now
}

}  // namespace fd
