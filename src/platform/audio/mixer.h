#pragma once
// Plays clips from a ClipRegistry: one-shots, looped music, per-voice volume.
//
// How to use:
//   ClipRegistry clips;
//   clips.addStockClips();
//   std::unique_ptr<Mixer> mixer = openMixer(clips, headless);  // silent when headless or no device
//   mixer->playOneShot("click", 0.6f);
//   VoiceId music = mixer->playMusic("music", 0.5f);
//   mixer->setVolume(music, 0.2f);
//   mixer->update(dt);   // once per frame, real time (the silent mixer keeps its clock by it)
//   mixer->stop(music);
//
// Voice ids carry a generation: a finished or stopped voice's id reads as not playing, and stopping
// or turning it does nothing. Playing an unknown clip name does nothing and is logged once per name.
// Call from the frame loop only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace fd {

class ClipRegistry;

struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a voice: a default id is empty

    bool empty() const { return generation == 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

class Mixer {
public:
    virtual ~Mixer() = default;

    // Volume is clamped to [0, 1]. Empty id when the clip is unknown.
    virtual VoiceId play(std::string_view clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void stopAll() = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Scales every voice; for a settings slider or muting.
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    // The player's volumes: looped voices (the music) and one-shots (the effects) are each scaled
    // by their own, on top of the master volume.
    virtual void setGroupVolumes(float music, float effects) = 0;
    virtual float musicVolume() const = 0;
    virtual float effectsVolume() const = 0;
    // Looped voices (the music) hold their place and give no sound while paused; one-shots go on.
    virtual void setMusicPaused(bool paused) = 0;
    virtual bool musicPaused() const = 0;
    virtual void update(float dt) = 0;
    // True for the mixer that plays nothing (headless, or no audio device).
    virtual bool isSilent() const = 0;

    VoiceId playOneShot(std::string_view clip, float volume = 1.0f) { return play(clip, volume, false); }
    VoiceId playMusic(std::string_view clip, float volume = 1.0f) { return play(clip, volume, true); }

protected:
    // Logs an unknown clip name the first time it is asked for.
    void reportUnknownClip(std::string_view clip);

private:
    std::set<std::string, std::less<>> reportedUnknown_;
};

// The device mixer when not headless and a device opens, else the silent mixer.
std::unique_ptr<Mixer> openMixer(const ClipRegistry& clips, bool headless);

}  // namespace fd
