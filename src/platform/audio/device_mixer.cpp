#include "platform/audio/device_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/clip_registry.h"
#include "platform/audio/detail/voice_mixer.h"
#include "platform/core/log.h"

namespace fd {

struct DeviceMixer::Impl {
    const ClipRegistry& clips;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec audioFormat{};
    mutable std::mutex lock;  // the device thread mixes while the frame loop starts and stops voices
    VoiceMixer voices;
    std::vector<float> scratch;  // float mix for a 16-bit device, sized when the device opens

    explicit Impl(const ClipRegistry& c) : clips(c) {}

    static void callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<Impl*>(user);
        std::lock_guard guard(self->lock);
        const int channels = self->audioFormat.channels;
        if (self->audioFormat.format == AUDIO_F32SYS) {
            int frames = length / static_cast<int>(sizeof(float)) / channels;
            self->voices.mix(reinterpret_cast<float*>(stream), frames, channels, self->audioFormat.freq);
            return;
        }
        int frames = length / static_cast<int>(sizeof(int16_t)) / channels;
        size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
        if (count > self->scratch.size()) {
            // Never expected: the device asked for more than it said it would. Play silence.
            std::fill(stream, stream + length, Uint8{0});
            return;
        }
        self->voices.mix(self->scratch.data(), frames, channels, self->audioFormat.freq);
        auto* out = reinterpret_cast<int16_t*>(stream);
        for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(self->scratch[i] * 32767.0f);
    }
};

std::unique_ptr<DeviceMixer> DeviceMixer::open(const ClipRegistry& clips,
                                               const DeviceMixerSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("audio: no audio system: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(clips);
    SDL_AudioSpec want{};
    want.freq = std::clamp(settings.sampleRate, 8000, 192000);
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(std::clamp(settings.channels, 1, 2));
    want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
    want.callback = &Impl::callback;
    want.userdata = impl.get();
    // Float or 16-bit at whatever rate the device likes; anything else SDL converts for us.
    for (int allowFormat : {1, 0}) {
        int flags = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | (allowFormat ? SDL_AUDIO_ALLOW_FORMAT_CHANGE : 0);
        impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &impl->audioFormat, flags);
        if (!impl->device) break;
        if (impl->audioFormat.format == AUDIO_F32SYS || impl->audioFormat.format == AUDIO_S16SYS) break;
        SDL_CloseAudioDevice(impl->device);
        impl->device = 0;
    }
    if (!impl->device) {
        log::warning(std::string("audio: no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    impl->scratch.resize(static_cast<size_t>(impl->audioFormat.samples) * impl->audioFormat.channels * 2);
    log::info("audio: playing at " + std::to_string(impl->audioFormat.freq) + " Hz, " +
              std::to_string(impl->audioFormat.channels) + " channels, " +
              (impl->audioFormat.format == AUDIO_F32SYS ? "float" : "16-bit"));
    SDL_PauseAudioDevice(impl->device, 0);
    return std::unique_ptr<DeviceMixer>(new DeviceMixer(std::move(impl)));
}

DeviceMixer::DeviceMixer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DeviceMixer::~DeviceMixer() {
    // Closing waits for the device thread to leave the callback.
    SDL_CloseAudioDevice(impl_->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId DeviceMixer::play(std::string_view clip, float volume, bool loop) {
    auto found = impl_->clips.find(clip);
    if (!found) {
        reportUnknownClip(clip);
        return {};
    }
    std::lock_guard guard(impl_->lock);
    return impl_->voices.start(std::move(found), volume, loop);
}

void DeviceMixer::stop(VoiceId voice) {
    std::lock_guard guard(impl_->lock);
    impl_->voices.stop(voice);
}

void DeviceMixer::stopAll() {
    std::lock_guard guard(impl_->lock);
    impl_->voices.stopAll();
}

void DeviceMixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard guard(impl_->lock);
    impl_->voices.setVolume(voice, volume);
}

bool DeviceMixer::isPlaying(VoiceId voice) const {
    std::lock_guard guard(impl_->lock);
    return impl_->voices.isPlaying(voice);
}

void DeviceMixer::setMasterVolume(float volume) {
    std::lock_guard guard(impl_->lock);
    impl_->voices.setMasterVolume(clampVolume(volume));
}

float DeviceMixer::masterVolume() const {
    std::lock_guard guard(impl_->lock);
    return impl_->voices.masterVolume();
}

void DeviceMixer::setGroupVolumes(float music, float effects) {
    std::lock_guard guard(impl_->lock);
    impl_->voices.setGroupVolumes(clampVolume(music), clampVolume(effects));
}

float DeviceMixer::musicVolume() const {
    std::lock_guard guard(impl_->lock);
    return impl_->voices.musicVolume();
}

float DeviceMixer::effectsVolume() const {
    std::lock_guard guard(impl_->lock);
    return impl_->voices.effectsVolume();
}

void DeviceMixer::setMusicPaused(bool paused) {
    std::lock_guard guard(impl_->lock);
    impl_->voices.setLoopsPaused(paused);
}

bool DeviceMixer::musicPaused() const {
    std::lock_guard guard(impl_->lock);
    return impl_->voices.loopsPaused();
}

void DeviceMixer::update(float) {}

int DeviceMixer::sampleRate() const {
    return impl_->audioFormat.freq;
}
int DeviceMixer::channels() const {
    return impl_->audioFormat.channels;
}
bool DeviceMixer::floatSamples() const {
    return impl_->audioFormat.format == AUDIO_F32SYS;
}

}  // namespace fd
