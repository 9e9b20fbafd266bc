#pragma once
// A sound held in memory as float samples, ready for mixing.
//
// How to use:
//   AudioClip clip = AudioClip::fromPcm16("beep", 22050, 1, samples.data(), samples.size());
//   registry.add(std::move(clip));
//
// Samples are interleaved by channel (left, right, left, ...) in [-1, 1]; one or two channels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fd {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples{};

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
    }

    static AudioClip fromPcm16(std::string name, int sampleRate, int channels, const int16_t* pcm,
                               size_t count);
    static AudioClip fromFloat(std::string name, int sampleRate, int channels, const float* pcm,
                               size_t count);
};

}  // namespace fd
