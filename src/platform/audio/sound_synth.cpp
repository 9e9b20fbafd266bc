#include "platform/audio/sound_synth.h"

#include <cmath>
#include <numbers>

namespace fd {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float midiToHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

size_t framesOf(float seconds, int sampleRate) {
    return static_cast<size_t>(seconds * static_cast<float>(sampleRate));
}

AudioClip silence(const char* name, int sampleRate, float seconds) {
    AudioClip clip{name, sampleRate, 1};
    clip.samples.assign(framesOf(seconds, sampleRate), 0.0f);
    return clip;
}

float timeOf(size_t i, int sampleRate) {
    return static_cast<float>(i) / static_cast<float>(sampleRate);
}

}  // namespace

AudioClip synthesiseClick(int sampleRate) {
    AudioClip clip = silence("click", sampleRate, kClickSeconds);
    // A short high blip with a hard attack; deterministic noise adds the tick.
    uint32_t noise = 12345;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        float t = timeOf(i, sampleRate);
        noise = noise * 1664525u + 1013904223u;
        float n = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        float env = std::exp(-t * 160.0f);
        clip.samples[i] = 0.5f * env * (0.7f * std::sin(kTau * 1800.0f * t) + 0.3f * n);
    }
    return clip;
}

AudioClip synthesiseCoin(int sampleRate) {
    AudioClip clip = silence("coin", sampleRate, kCoinSeconds);
    // Two rising notes, the second one ringing out.
    const float split = 0.08f;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        float t = timeOf(i, sampleRate);
        float hz = t < split ? midiToHz(83) : midiToHz(88);
        float local = t < split ? t : t - split;
        float env = (t < split ? 1.0f : std::exp(-local * 7.0f)) * std::min(1.0f, local * 400.0f);
        float tone = std::sin(kTau * hz * t) + 0.3f * std::sin(2.0f * kTau * hz * t);
        clip.samples[i] = 0.35f * env * tone;
    }
    return clip;
}

AudioClip synthesiseError(int sampleRate) {
    AudioClip clip = silence("error", sampleRate, kErrorSeconds);
    // Two detuned low saw waves beat against each other: a buzz that reads as "no".
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        float t = timeOf(i, sampleRate);
        auto saw = [t](float hz) { return 2.0f * (t * hz - std::floor(t * hz + 0.5f)); };
        float env = std::min(1.0f, t * 200.0f) * std::min(1.0f, (kErrorSeconds - t) * 40.0f);
        clip.samples[i] = 0.25f * env * (saw(110.0f) + saw(116.5f)) * 0.5f;
    }
    return clip;
}

AudioClip synthesiseMusic(int sampleRate) {
    // C - Am - F - G, two seconds each: a soft pad under an eighth-note arpeggio.
    static constexpr int kChords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const float chordSeconds = kMusicSeconds / 4;
    const float noteSeconds = 0.25f;
    AudioClip clip = silence("music", sampleRate, 4 * chordSeconds);
    clip.channels = 2;
    clip.samples.assign(clip.samples.size() * 2, 0.0f);
    size_t frames = clip.samples.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        float t = timeOf(i, sampleRate);
        int chord = static_cast<int>(t / chordSeconds) % 4;
        float inChord = t - static_cast<float>(chord) * chordSeconds;
        // The pad swells in and out within its chord, so the loop point falls on silence of the pad.
        float padEnv = std::sin(std::numbers::pi_v<float> * inChord / chordSeconds);
        float pad = 0;
        for (int note : kChords[chord]) pad += std::sin(kTau * midiToHz(note - 12) * t);
        pad *= 0.05f * padEnv;
        int step = static_cast<int>(inChord / noteSeconds);
        static constexpr int kPattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        int note = kChords[chord][kPattern[step % 8]] + (step % 4 == 2 ? 12 : 0);
        float inNote = inChord - static_cast<float>(step) * noteSeconds;
        float noteEnv = std::min(1.0f, inNote * 300.0f) * std::exp(-inNote * 9.0f) *
                        std::min(1.0f, (noteSeconds - inNote) * 300.0f);
        float hz = midiToHz(note);
        float arp =
            0.12f * noteEnv * (std::sin(kTau * hz * inNote) + 0.2f * std::sin(2.0f * kTau * hz * inNote));
        // Arpeggio leans left and right by step for a little width.
        float pan = step % 2 ? 0.35f : 0.65f;
        clip.samples[2 * i] = pad + arp * (1.0f - pan) * 2.0f * 0.7f;
        clip.samples[2 * i + 1] = pad + arp * pan * 2.0f * 0.7f;
    }
    return clip;
}

float madeSeconds(float seconds, int sampleRate) {
    return static_cast<float>(framesOf(seconds, sampleRate)) / static_cast<float>(sampleRate);
}

}  // namespace fd
