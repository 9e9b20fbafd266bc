#pragma once
// The mixer that plays through the default audio device, mixed by SDL_mixer on the device's own
// thread. Looped voices (the music) play on channels of their own group, one-shots (the effects) on
// the others; each channel's level is its voice's volume times its group's, under the master volume.
//
// How to use:
//   if (auto mixer = DeviceMixer::open(clips)) { ... } else { ... fall back to SilentMixer ... }
// or simply openMixer() from mixer.h, which does the fallback.
//
// A voice whose clip is still being made (the music, just after the start) reads as playing at
// once and starts on the device in the first update() after the clip is there: the frame that asks
// for it never waits.
//
// Without SDL_mixer installed no device mixer opens, and openMixer() falls back to silence.
// Only one device mixer is open at a time (SDL_mixer has one output); a second open fails.
// A clip is converted to the device's format the first time it plays and kept until the mixer
// closes; a clip the registry replaces is converted again, which cuts the old one if it still plays.
#include <memory>
#include <string>

#include "platform/audio/mixer.h"

namespace fd {

struct DeviceMixerSettings {
    int sampleRate = 44100;  // what the mix runs at; SDL converts for a device that wants another
    int channels = 2;
    int bufferFrames = 1024;  // about 23 ms at 44.1 kHz
    // SDL_mixer 2 by its run-time name (Debian's libsdl2-mixer-2.0-0), loaded when the first mixer
    // opens: the program does not link it, so a run without sound never waits for it to load.
    std::string library = "libSDL2_mixer-2.0.so.0";
};

class DeviceMixer : public Mixer {
public:
    // At most this many looped voices play at once, and this many one-shots; a voice started when
    // its group is full cuts the group's oldest.
    static constexpr int kLoopChannels = 4;
    static constexpr int kOneShotChannels = 28;

    // Starts loading SDL_mixer on a thread of its own, so that an open() a moment later finds it
    // loaded (or waits for the rest): a window's run calls it before it makes its window. Only the
    // first call does anything.
    static void startLoading(const DeviceMixerSettings& settings = {});
    // Null, with the reason in `error`, when no device opens.
    static std::unique_ptr<DeviceMixer> open(const ClipRegistry& clips,
                                             const DeviceMixerSettings& settings = {},
                                             std::string* error = nullptr);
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

    int sampleRate() const;
    int channels() const;
    // What the device makes of a voice: its channel's level in [0, 1] with the master volume
    // applied (0 for a voice not on the device: stopped, or waiting for its clip), and whether the
    // channel is held by a pause.
    float deviceLevel(VoiceId voice) const;
    bool devicePaused(VoiceId voice) const;

private:
    struct Impl;
    explicit DeviceMixer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
