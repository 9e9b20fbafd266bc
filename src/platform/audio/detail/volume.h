#pragma once
namespace fd {

// Volumes live in [0, 1]; anything else, not-a-number included, is brought inside.
inline float clampVolume(float v) {
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

}  // namespace fd
