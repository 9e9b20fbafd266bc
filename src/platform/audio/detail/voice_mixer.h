#pragma once
// The sample-level core of the device mixer, kept apart from SDL so it can be tested on buffers.
// Not thread-safe: the device mixer locks around it.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"

namespace fd {

// Volumes live in [0, 1]; anything else, not-a-number included, is brought inside.
inline float clampVolume(float v) {
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

class VoiceMixer {
public:
    static constexpr size_t kMaxVoices = 32;

    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void stop(VoiceId voice);
    void stopAll();
    void setVolume(VoiceId voice, float volume);
    bool isPlaying(VoiceId voice) const;
    size_t playingCount() const;
    void setMasterVolume(float volume) { master_ = volume; }
    float masterVolume() const { return master_; }
    void setGroupVolumes(float music, float effects) {
        music_ = music;
        effects_ = effects;
    }
    float musicVolume() const { return music_; }
    float effectsVolume() const { return effects_; }
    void setLoopsPaused(bool paused) { loopsPaused_ = paused; }
    bool loopsPaused() const { return loopsPaused_; }

    // Writes (not adds) `frames` frames of `channels` interleaved floats at `sampleRate`.
    void mix(float* out, int frames, int channels, int sampleRate);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        uint32_t generation = 0;
        float volume = 1;
        bool loop = false;
        double position = 0;  // in clip frames
        uint64_t started = 0;
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    std::vector<Voice> voices_ = std::vector<Voice>(kMaxVoices);
    float master_ = 1;
    float music_ = 1;
    float effects_ = 1;
    bool loopsPaused_ = false;
    uint64_t starts_ = 0;
};

}  // namespace fd
