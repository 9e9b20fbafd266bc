#pragma once
// The mixer that plays nothing: used headless and when no audio device opens. It keeps a record of
// what was played, and tells voices as playing for as long as their clip would last.
//
// How to use:
//   SilentMixer mixer(clips);
//   mixer.playOneShot("coin", 0.8f);
//   mixer.update(0.5f);
//   ASSERT_EQ(mixer.record().size(), 1u);   // {"coin", 0.8, looped false, at time 0}
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace fd {

struct PlayRecord {
    std::string clip;
    float volume = 0;
    bool looped = false;
    double time = 0;  // seconds of the mixer's clock (the sum of update() steps) when it started
};

class SilentMixer : public Mixer {
public:
    explicit SilentMixer(const ClipRegistry& clips);

    VoiceId play(std::string_view clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }
    void setGroupVolumes(float music, float effects) override;
    float musicVolume() const override { return music_; }
    float effectsVolume() const override { return effects_; }
    void setMusicPaused(bool paused) override;
    bool musicPaused() const override { return musicPaused_; }
    void update(float dt) override;
    bool isSilent() const override { return true; }

    // Every play since the start or the last clearRecord(), oldest first.
    const std::vector<PlayRecord>& record() const { return record_; }
    void clearRecord() { record_.clear(); }
    double clock() const { return clock_; }
    // The volume a playing voice was last set to (0 for a voice that is not playing).
    float volume(VoiceId voice) const;

private:
    struct Voice {
        uint32_t generation = 0;
        bool playing = false;
        bool loop = false;
        float volume = 0;
        double endsAt = 0;
    };
    const Voice* find(VoiceId voice) const;

    const ClipRegistry& clips_;
    std::vector<Voice> voices_;
    std::vector<PlayRecord> record_;
    double clock_ = 0;
    float master_ = 1;
    float music_ = 1;
    float effects_ = 1;
    bool musicPaused_ = false;
};

}  // namespace fd
