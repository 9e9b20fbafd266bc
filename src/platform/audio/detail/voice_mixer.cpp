/*
 * Mixes clips into a buffer of floats from a fixed set of voice slots. A slot is busy while it
 * holds a clip: start fills one and returns its index and generation, stop clears it, and mix
 * clears a one-shot that has run out. Calls that take an id look it up first, so an id whose voice
 * has ended or been replaced has no effect.
 */
#include "platform/audio/detail/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace fd {

VoiceMixer::Voice* VoiceMixer::find(VoiceId voice) {
    if (voice.generation == 0 || voice.index >= voices_.size()) return nullptr;
    Voice& v = voices_[voice.index];
    return v.clip && v.generation == voice.generation ? &v : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::find(VoiceId voice) const {
    return const_cast<VoiceMixer*>(this)->find(voice);
}

VoiceId VoiceMixer::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return {};
    size_t slot = voices_.size();
    for (size_t i = 0; i < voices_.size() && slot == voices_.size(); ++i)
        if (!voices_[i].clip) slot = i;
    if (slot == voices_.size()) {
        // All busy: cut the oldest one-shot, and only if there is none the oldest loop.
        auto older = [&](size_t a, size_t b) {
            // A one-shot counts as older than a loop whatever their start numbers.
            if (voices_[a].loop != voices_[b].loop) return !voices_[a].loop;
            return voices_[a].started < voices_[b].started;
        };
        slot = 0;
        for (size_t i = 1; i < voices_.size(); ++i)
            if (older(i, slot)) slot = i;
    }
    Voice& v = voices_[slot];
    // Zero is skipped when the counter wraps, because find takes it to mean no voice: after
    // 4294967295 comes 1.
    uint32_t generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v = Voice{std::move(clip), generation, clampVolume(volume), loop, 0.0, ++starts_};
    return {static_cast<uint32_t>(slot), generation};
}

void VoiceMixer::stop(VoiceId voice) {
    if (Voice* v = find(voice)) v->clip.reset();
}

void VoiceMixer::stopAll() {
    for (auto& v : voices_) v.clip.reset();
}

void VoiceMixer::setVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = clampVolume(volume);
}

bool VoiceMixer::isPlaying(VoiceId voice) const {
    return find(voice) != nullptr;
}

size_t VoiceMixer::playingCount() const {
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

void VoiceMixer::mix(float* out, int frames, int channels, int sampleRate) {
    if (frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
    if (sampleRate <= 0) return;
    float master = clampVolume(master_);
    for (auto& v : voices_) {
        if (!v.clip || (v.loop && loopsPaused_)) continue;
        const AudioClip& clip = *v.clip;
        const size_t length = clip.frames();
        const int cc = clip.channels;
        // Clip frames per output frame: a 22050 Hz clip in a 44100 Hz mix moves on by 0.5, so
        // every second output frame lies halfway between two clip frames.
        const double step = static_cast<double>(clip.sampleRate) / static_cast<double>(sampleRate);
        const float gain = v.volume * master * clampVolume(v.loop ? music_ : effects_);
        auto sample = [&](size_t frame, int channel) {
            // Capping the channel lets a mono clip give the same sample for left and right.
            return clip
                .samples[frame * static_cast<size_t>(cc) + static_cast<size_t>(std::min(channel, cc - 1))];
        };
        for (int f = 0; f < frames; ++f) {
            // Checked before reading, so a one-shot whose last frame ends the buffer keeps its
            // slot until the next mix.
            if (v.position >= static_cast<double>(length)) {
                if (!v.loop) {
                    v.clip.reset();
                    break;
                }
                // The part past the end is kept so the loop stays in time: in a 100-frame clip,
                // 100.5 becomes 0.5.
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            size_t i0 = static_cast<size_t>(v.position);
            // After its last frame a loop blends towards its first, while a one-shot holds the
            // last.
            size_t i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : i0);
            float t = static_cast<float>(v.position - static_cast<double>(i0));
            float left = sample(i0, 0) + (sample(i1, 0) - sample(i0, 0)) * t;
            float right = sample(i0, 1) + (sample(i1, 1) - sample(i0, 1)) * t;
            float* frame = out + static_cast<size_t>(f) * static_cast<size_t>(channels);
            if (channels == 1) {
                frame[0] += gain * 0.5f * (left + right);
            } else {
                frame[0] += gain * left;
                frame[1] += gain * right;
            }
            v.position += step;
        }
    }
    // Voices are summed without a limit, two at 0.8 giving 1.6, and cut back to range only here.
    for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace fd
