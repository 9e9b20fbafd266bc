#pragma once
// Game time and frame time. `scale` multiplies the frame time; at 0 game time stands still, and so
// do physics, timed sequences and delayed calls, while buttons keep working.
namespace fd {

struct Time {
    static constexpr float kFixedStep = 0.02f;  // 50 Hz
    static constexpr float kMaxFrame = 0.1f;    // longer frames are cut, so a stall cannot explode physics

    float scale = 1.0f;
    float deltaTime = 0;          // this frame, scaled
    float unscaledDeltaTime = 0;  // this frame, wall clock
    double time = 0;              // game time since the world started
    double unscaledTime = 0;
    double fixedTime = 0;  // game time of the last fixed step
    long long frameCount = 0;
};

}  // namespace fd
