/*
 * Simulates playback without sound: play() looks up the clip's length and stamps an end time on a
 * voice slot, and update() advances the clock and retires one-shots whose end has come. An id
 * pairs a slot with its generation, and the methods that take one go through find(), so a stale id
 * has no effect. Volumes and the pause flag are only stored; they change neither the clock nor the
 * end times.
 */
#include "platform/audio/silent_mixer.h"

#include <algorithm>

#include "platform/audio/clip_registry.h"
#include "platform/audio/detail/volume.h"

namespace fd {

SilentMixer::SilentMixer(const ClipRegistry& clips) : clips_(clips) {}

const SilentMixer::Voice* SilentMixer::find(VoiceId voice) const {
    if (voice.generation == 0 || voice.index >= voices_.size()) return nullptr;
    const Voice& v = voices_[voice.index];
    return v.playing && v.generation == voice.generation ? &v : nullptr;
}

VoiceId SilentMixer::play(std::string_view clip, float volume, bool loop) {
    // Only the length matters here: a deferred clip is never made in a silent run.
    const auto seconds = clips_.seconds(clip);
    if (!seconds) {
        reportUnknownClip(clip);
        return {};
    }
    volume = clampVolume(volume);
    record_.push_back({std::string(clip), volume, loop, clock_});
    // Reuse a finished slot so a long run does not grow without bound.
    size_t slot = voices_.size();
    for (size_t i = 0; i < voices_.size() && slot == voices_.size(); ++i)
        if (!voices_[i].playing) slot = i;
    if (slot == voices_.size()) voices_.emplace_back();
    Voice& v = voices_[slot];
    // The new generation makes ids of the slot's earlier voices stale. After 4294967295 it goes to
    // 1, because 0 marks an empty id.
    v.generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v.playing = true;
    v.loop = loop;
    v.volume = volume;
    v.endsAt = clock_ + static_cast<double>(*seconds);
    return {static_cast<uint32_t>(slot), v.generation};
}

void SilentMixer::stop(VoiceId voice) {
    if (find(voice)) voices_[voice.index].playing = false;
}

void SilentMixer::stopAll() {
    for (auto& v : voices_) v.playing = false;
}

void SilentMixer::setVolume(VoiceId voice, float volume) {
    if (find(voice)) voices_[voice.index].volume = clampVolume(volume);
}

float SilentMixer::volume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : 0.0f;
}

bool SilentMixer::isPlaying(VoiceId voice) const {
    return find(voice) != nullptr;
}

void SilentMixer::setMasterVolume(float volume) {
    master_ = clampVolume(volume);
}

void SilentMixer::setGroupVolumes(float music, float effects) {
    music_ = clampVolume(music);
    effects_ = clampVolume(effects);
}

void SilentMixer::setMusicPaused(bool paused) {
    musicPaused_ = paused;
}

void SilentMixer::update(float dt) {
    // A zero or negative step leaves the clock where it is. A half-second one-shot started at 2.0
    // ends in the first update() that brings the clock to 2.5; a looped voice lasts until it is
    // stopped.
    if (dt > 0) clock_ += dt;
    for (auto& v : voices_)
        if (v.playing && !v.loop && v.endsAt <= clock_) v.playing = false;
}

}  // namespace fd
