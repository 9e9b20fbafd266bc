#include "platform/audio/device_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/clip_registry.h"
#include "platform/audio/detail/mixer_library.h"
#include "platform/audio/detail/volume.h"
#include "platform/core/log.h"

namespace fd {
namespace {

constexpr int kChannels = DeviceMixer::kLoopChannels + DeviceMixer::kOneShotChannels;

int mixLevel(float volume) {
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}

bool isLoopChannel(int channel) {
    return channel < DeviceMixer::kLoopChannels;
}

// SDL_mixer has one output for the whole program.
bool gOpen = false;

}  // namespace

struct DeviceMixer::Impl {
    // A clip in the device's format, as SDL_mixer plays it. The chunk points into `bytes`.
    struct DeviceClip {
        std::shared_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        uint32_t generation = 0;
        float volume = 1;
        uint64_t started = 0;
        // A clip still being made: the voice starts on its channel once the clip is there.
        std::string waitingFor;
    };

    const ClipRegistry& clips;
    const detail::MixerLibrary& mix;
    int frequency = 0;
    Uint16 format = 0;
    int channelCount = 0;
    std::unordered_map<std::string, DeviceClip> converted;
    std::array<Channel, kChannels> voices{};
    float master = 1;
    float music = 1;
    float effects = 1;
    bool musicPaused = false;
    uint64_t starts = 0;

    Impl(const ClipRegistry& c, const detail::MixerLibrary& m) : clips(c), mix(m) {}
    ~Impl() {
        // Halted first: a chunk must not be freed under the device thread.
        mix.haltChannel(-1);
        for (auto& [name, device] : converted) mix.freeChunk(device.chunk);
        mix.closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gOpen = false;
    }

    bool busy(int channel) const {
        return !voices[static_cast<size_t>(channel)].waitingFor.empty() || mix.playing(channel);
    }

    Channel* find(VoiceId voice) {
        if (voice.generation == 0 || voice.index >= voices.size()) return nullptr;
        Channel& c = voices[voice.index];
        return c.generation == voice.generation && busy(static_cast<int>(voice.index)) ? &c : nullptr;
    }

    // A free channel of the voice's group, else the one that group started longest ago.
    int pickChannel(bool loop) const {
        const int first = loop ? 0 : DeviceMixer::kLoopChannels;
        const int end = loop ? DeviceMixer::kLoopChannels : kChannels;
        int oldest = first;
        for (int channel = first; channel < end; ++channel) {
            if (!busy(channel)) return channel;
            if (voices[static_cast<size_t>(channel)].started < voices[static_cast<size_t>(oldest)].started)
                oldest = channel;
        }
        return oldest;
    }

    // Puts a voice waiting for its clip on the device once the clip is made.
    void startIfMade(int channel) {
        Channel& voice = voices[static_cast<size_t>(channel)];
        auto clip = clips.findIfMade(voice.waitingFor);
        if (!clip) return;
        const std::string name = std::exchange(voice.waitingFor, {});
        Mix_Chunk* chunk = chunkFor(name, std::move(clip));
        if (!chunk) return;
        // Silent until it is set up, so a voice started during a pause gives no sound before it is held.
        mix.volume(channel, 0);
        if (mix.playChannelTimed(channel, chunk, isLoopChannel(channel) ? -1 : 0, -1) < 0) {
            log::warning("audio: cannot play \"" + name + "\": " + SDL_GetError());
            return;
        }
        if (isLoopChannel(channel) && musicPaused) mix.pause(channel);
        applyLevel(channel);
    }

    void applyLevel(int channel) {
        float group = isLoopChannel(channel) ? music : effects;
        mix.volume(channel, mixLevel(voices[static_cast<size_t>(channel)].volume * group));
    }

    Mix_Chunk* chunkFor(std::string_view name, std::shared_ptr<const AudioClip> clip) {
        auto it = converted.find(std::string(name));
        if (it != converted.end() && it->second.clip == clip) return it->second.chunk;
        if (it != converted.end()) {
            mix.freeChunk(it->second.chunk);
            converted.erase(it);
        }
        if (clip->frames() == 0 || clip->channels < 1 || clip->sampleRate <= 0) return nullptr;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                              format, static_cast<Uint8>(channelCount), frequency) < 0) {
            log::warning("audio: cannot convert \"" + std::string(name) + "\": " + SDL_GetError());
            return nullptr;
        }
        const size_t length = clip->samples.size() * sizeof(float);
        DeviceClip device{clip, std::vector<Uint8>(length * static_cast<size_t>(std::max(cvt.len_mult, 1)))};
        SDL_memcpy(device.bytes.data(), clip->samples.data(), length);
        cvt.buf = device.bytes.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed) {
            if (SDL_ConvertAudio(&cvt) < 0) {
                log::warning("audio: cannot convert \"" + std::string(name) + "\": " + SDL_GetError());
                return nullptr;
            }
            device.bytes.resize(static_cast<size_t>(cvt.len_cvt));
        } else {
            device.bytes.resize(length);
        }
        device.chunk = mix.quickLoadRaw(device.bytes.data(), static_cast<Uint32>(device.bytes.size()));
        if (!device.chunk) return nullptr;
        return converted.emplace(std::string(name), std::move(device)).first->second.chunk;
    }
};

void DeviceMixer::startLoading(const DeviceMixerSettings& settings) {
    // Kept until the program ends, whose exit then waits for a load still under way.
    static const std::future<void> loading = std::async(std::launch::async, [library = settings.library] {
        std::string ignored;  // open() finds the same reason again and reports it
        detail::loadMixerLibrary(library.c_str(), &ignored);
    });
}

std::unique_ptr<DeviceMixer> DeviceMixer::open(const ClipRegistry& clips, const DeviceMixerSettings& settings,
                                               std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (gOpen) return fail("the audio output is already open");
    std::string notLoaded;
    const detail::MixerLibrary* mix = detail::loadMixerLibrary(settings.library.c_str(), &notLoaded);
    if (!mix) return fail(notLoaded);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio system: ") + SDL_GetError());
    const int frequency = std::clamp(settings.sampleRate, 8000, 192000);
    const int channels = std::clamp(settings.channels, 1, 2);
    // The mix keeps this format whatever the device wants: SDL converts on the way out, so a clip is
    // converted once, when it first plays, and loops join without a resampling seam.
    if (mix->openAudioDevice(frequency, AUDIO_F32SYS, channels, std::clamp(settings.bufferFrames, 64, 8192),
                             nullptr, 0) != 0) {
        std::string why = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    gOpen = true;
    auto impl = std::make_unique<Impl>(clips, *mix);
    int opened = 0;
    mix->querySpec(&impl->frequency, &impl->format, &opened);
    impl->channelCount = opened;
    mix->allocateChannels(kChannels);
    // Channels are picked by group here, never by SDL_mixer's "any free channel".
    mix->reserveChannels(kChannels);
    mix->masterVolume(MIX_MAX_VOLUME);
    log::info("audio: playing at " + std::to_string(impl->frequency) + " Hz, " +
              std::to_string(impl->channelCount) + " channels");
    return std::unique_ptr<DeviceMixer>(new DeviceMixer(std::move(impl)));
}

DeviceMixer::DeviceMixer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DeviceMixer::~DeviceMixer() = default;

VoiceId DeviceMixer::play(std::string_view clip, float volume, bool loop) {
    if (!impl_->clips.seconds(clip)) {
        reportUnknownClip(clip);
        return {};
    }
    const int channel = impl_->pickChannel(loop);
    impl_->mix.haltChannel(channel);
    auto& voice = impl_->voices[static_cast<size_t>(channel)];
    voice.generation = voice.generation + 1 == 0 ? 1 : voice.generation + 1;
    voice.volume = clampVolume(volume);
    voice.started = ++impl_->starts;
    voice.waitingFor = std::string(clip);
    // The music may still be being made when the menu asks for it: the frame goes on, and the
    // voice starts in a later update.
    impl_->startIfMade(channel);
    return {static_cast<uint32_t>(channel), voice.generation};
}

void DeviceMixer::stop(VoiceId voice) {
    if (auto* c = impl_->find(voice)) {
        c->waitingFor.clear();
        impl_->mix.haltChannel(static_cast<int>(voice.index));
    }
}

void DeviceMixer::stopAll() {
    for (auto& voice : impl_->voices) voice.waitingFor.clear();
    impl_->mix.haltChannel(-1);
}

void DeviceMixer::setVolume(VoiceId voice, float volume) {
    if (auto* c = impl_->find(voice)) {
        c->volume = clampVolume(volume);
        impl_->applyLevel(static_cast<int>(voice.index));
    }
}

bool DeviceMixer::isPlaying(VoiceId voice) const {
    return impl_->find(voice) != nullptr;
}

void DeviceMixer::setMasterVolume(float volume) {
    impl_->master = clampVolume(volume);
    impl_->mix.masterVolume(mixLevel(impl_->master));
}

float DeviceMixer::masterVolume() const {
    return impl_->master;
}

void DeviceMixer::setGroupVolumes(float music, float effects) {
    impl_->music = clampVolume(music);
    impl_->effects = clampVolume(effects);
    // Playing voices change at once, not only the ones started from now on.
    for (int channel = 0; channel < kChannels; ++channel) impl_->applyLevel(channel);
}

float DeviceMixer::musicVolume() const {
    return impl_->music;
}

float DeviceMixer::effectsVolume() const {
    return impl_->effects;
}

void DeviceMixer::setMusicPaused(bool paused) {
    impl_->musicPaused = paused;
    for (int channel = 0; channel < kLoopChannels; ++channel)
        paused ? impl_->mix.pause(channel) : impl_->mix.resume(channel);
}

bool DeviceMixer::musicPaused() const {
    return impl_->musicPaused;
}

// SDL_mixer keeps its own time on the device thread; this only starts voices whose clip came.
void DeviceMixer::update(float) {
    for (int channel = 0; channel < kChannels; ++channel)
        if (!impl_->voices[static_cast<size_t>(channel)].waitingFor.empty()) impl_->startIfMade(channel);
}

int DeviceMixer::sampleRate() const {
    return impl_->frequency;
}

int DeviceMixer::channels() const {
    return impl_->channelCount;
}

float DeviceMixer::deviceLevel(VoiceId voice) const {
    if (!impl_->find(voice) || !impl_->mix.playing(static_cast<int>(voice.index))) return 0;
    const int channel = static_cast<int>(voice.index);
    return static_cast<float>(impl_->mix.volume(channel, -1)) / MIX_MAX_VOLUME *
           static_cast<float>(impl_->mix.masterVolume(-1)) / MIX_MAX_VOLUME;
}

bool DeviceMixer::devicePaused(VoiceId voice) const {
    return impl_->find(voice) && impl_->mix.paused(static_cast<int>(voice.index));
}

}  // namespace fd
