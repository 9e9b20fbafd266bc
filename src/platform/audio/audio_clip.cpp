#include "platform/audio/audio_clip.h"

#include <algorithm>

namespace fd {

AudioClip AudioClip::fromPcm16(std::string name, int sampleRate, int channels, const int16_t* pcm,
                               size_t count) {
    AudioClip clip{std::move(name), sampleRate, channels};
    clip.samples.resize(count);
    for (size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
    return clip;
}

AudioClip AudioClip::fromFloat(std::string name, int sampleRate, int channels, const float* pcm,
                               size_t count) {
    AudioClip clip{std::move(name), sampleRate, channels};
    clip.samples.resize(count);
    // Float files may hold anything; a stray inf or NaN would poison the whole mix.
    for (size_t i = 0; i < count; ++i)
        clip.samples[i] = pcm[i] == pcm[i] ? std::clamp(pcm[i], -1.0f, 1.0f) : 0.0f;
    return clip;
}

}  // namespace fd
