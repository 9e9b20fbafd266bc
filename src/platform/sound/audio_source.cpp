/*
 * Every sound goes through one service per world, which records the request and hands it to the
 * mixer. A source component keeps the voices it gets back, one main voice and a list of one-shots,
 * so that it can stop them later. It looks the service up on each call, and a world without one
 * gets a silent one then.
 */
#include "platform/sound/audio_source.h"

#include <algorithm>

#include "platform/audio/clip_registry.h"
#include "platform/core/world.h"

namespace fd {

AudioService::AudioService(bool headless) : clips_(std::make_unique<ClipRegistry>()) {
    clips_->addStockClips();
    mixer_ = openMixer(*clips_, headless);
    // A window's menu plays the music soon after start, and a click at the first press; a silent
    // mixer never makes them.
    if (!mixer_->isSilent()) clips_->makeDeferredInBackground();
}
// After this the members go in reverse order: the mixer before the registry it was opened on.
AudioService::~AudioService() {
    if (mixer_) mixer_->stopAll();
}

AudioService& AudioService::of(World& world) {
    if (auto* s = world.service<AudioService>()) return *s;
    auto& s = world.addService(std::make_unique<AudioService>(true));
    s.attach(world);
    return s;
}

void AudioService::attach(World& world) {
    // The sink holds a bare `this`, so it must not be called once the service is gone.
    world.setSoundSink([this](std::string_view clip, float volume) { play(clip, volume, false); });
}

VoiceId AudioService::play(std::string_view clip, float volume, bool loop) {
    // Kept for the record (only the newest few thousand) whether or not the clip exists.
    if (played_.size() > 4096) played_.erase(played_.begin(), played_.begin() + 2048);
    // At 4097 records the oldest 2048 have just gone, so this one becomes the 2050th.
    played_.push_back({std::string(clip), volume, loop});
    return mixer_->play(clip, volume, loop);
}

void AudioService::sceneSwitched(World&) {
    mixer_->setMusicPaused(false);
}

void AudioService::frameUpdate(World& world, float) {
    mixer_->update(world.time().unscaledDeltaTime);
}

void AudioSource::play() {
    auto& svc = AudioService::of(world());
    if (!voice_.empty()) svc.mixer().stop(voice_);
    voice_ = svc.play(clip, volume, loop);
}

void AudioSource::stop() {
    auto& svc = AudioService::of(world());
    svc.mixer().stop(voice_);
    voice_ = {};
    for (auto v : shots_) svc.mixer().stop(v);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    return !voice_.empty() && AudioService::of(world()).mixer().isPlaying(voice_);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!isLive()) return;
    auto& svc = AudioService::of(world());
    // Finished one-shots are dropped here, or the list would grow with every shot.
    std::erase_if(shots_, [&](VoiceId v) { return !svc.mixer().isPlaying(v); });
    shots_.push_back(svc.play(clipName, volumeScale, false));
}

void AudioSource::started() {
    if (playOnStart) play();
}

void AudioSource::disabled() {
    // Checked first so that a source that never played does not create the service just to stop
    // nothing.
    if (!voice_.empty() || !shots_.empty()) stop();
}

}  // namespace fd
