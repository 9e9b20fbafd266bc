#pragma once
// What a loading bar shows for a load's progress: the progress itself, and a full bar from 0.9 on,
// since the last part of a load (switching the scene in) reports no progress of its own.
namespace fd {

inline constexpr float kFullBarFrom = 0.9f;

inline float loadingBarFill(float progress) {
    return progress >= kFullBarFrom ? 1.0f : progress;
}

}  // namespace fd
