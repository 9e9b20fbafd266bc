#pragma once
// The mixer that plays through the default audio device (SDL), mixing in software on the device's
// own thread.
//
// How to use:
//   if (auto mixer = DeviceMixer::open(clips)) { ... } else { ... fall back to SilentMixer ... }
// or simply openMixer() from mixer.h, which does the fallback.
#include <memory>

#include "platform/audio/mixer.h"

namespace fd {

struct DeviceMixerSettings {
    int sampleRate = 44100;  // the device may choose another; clips are resampled either way
    int channels = 2;
    int bufferFrames = 1024;  // about 23 ms at 44.1 kHz
};

class DeviceMixer : public Mixer {
public:
    // Null (and logged) when no device opens.
    static std::unique_ptr<DeviceMixer> open(const ClipRegistry& clips,
                                             const DeviceMixerSettings& settings = {});
    ~DeviceMixer() override;

    VoiceId play(std::string_view clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override;
    void setGroupVolumes(float music, float effects) override;
    float musicVolume() const override;
    float effectsVolume() const override;
    void setMusicPaused(bool paused) override;
    bool musicPaused() const override;
    void update(float dt) override;
    bool isSilent() const override { return false; }

    // What the device settled on.
    int sampleRate() const;
    int channels() const;
    bool floatSamples() const;  // else 16-bit

private:
    struct Impl;
    explicit DeviceMixer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
