#pragma once
// Sound on scene objects. An AudioSource plays its clip (looped music, or once) when it starts if
// `playOnStart` is set, and plays one-shots; disabling it, or deactivating its object, stops what it
// plays. The AudioService owns the mixer (silent headless and without a device) and keeps a record of
// every sound asked for, which the scenario runner's `played` expectation reads.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/core/reflect.h"
#include "platform/core/service.h"

namespace fd {

class ClipRegistry;

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnStart = false;

    static void describe(Schema<AudioSource>& s) {
        s.field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("loop", &AudioSource::loop)
            .field("playOnStart", &AudioSource::playOnStart)
            .op("Play", &AudioSource::play)
            .op("Stop", &AudioSource::stop)
            .op("PlayOneShot", &AudioSource::playClip);
    }

    void play();
    void stop();
    bool isPlaying() const;
    void playOneShot(const std::string& clipName, float volumeScale = 1);
    void playClip(const std::string& clipName) { playOneShot(clipName, 1); }

    void started() override;
    void disabled() override;

private:
    VoiceId voice_;
    std::vector<VoiceId> shots_;
};

struct PlayedSound {
    std::string clip;
    float volume = 0;
    bool looped = false;
};

class AudioService final : public Service {
public:
    explicit AudioService(bool headless);
    ~AudioService() override;
    void frameUpdate(World& world, float dt) override;
    // Music held by a pause never stays held into the next scene.
    void sceneSwitched(World& world) override;

    Mixer& mixer() { return *mixer_; }
    ClipRegistry& clips() { return *clips_; }
    VoiceId play(std::string_view clip, float volume, bool loop);
    // Every sound asked for since the last take, oldest first.
    std::vector<PlayedSound> takePlayed() { return std::exchange(played_, {}); }
    const std::vector<PlayedSound>& played() const { return played_; }

    // The service of the world, created (silent) on first use; also routes World::playSound here.
    static AudioService& of(World& world);
    void attach(World& world);

private:
    std::unique_ptr<ClipRegistry> clips_;
    std::unique_ptr<Mixer> mixer_;
    std::vector<PlayedSound> played_;
};

}  // namespace fd
