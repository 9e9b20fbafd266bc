/*
 * Holds a name in one of two maps: clips_ for clips whose samples exist, deferred_ for a length
 * and a function that makes the samples. Adding under a name takes it out of the other map, and a
 * lookup that gets a deferred clip's samples moves it across, so a name is never in both. WAV
 * files are converted to float and go in through add. One mutex guards both maps and is not
 * recursive, so a function that makes a clip must not call back into the registry.
 */
#include "platform/audio/clip_registry.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "platform/audio/sound_synth.h"
#include "platform/core/log.h"

namespace fd {

void ClipRegistry::add(AudioClip clip) {
    std::string name = clip.name;
    auto made = std::make_shared<const AudioClip>(std::move(clip));
    std::lock_guard guard(lock_);
    // Dropping a recipe that is being made waits here for its thread, since the last future from
    // std::async blocks when destroyed; the lock is held meanwhile.
    deferred_.erase(name);
    clips_[name] = std::move(made);
}

void ClipRegistry::addDeferred(std::string name, float seconds, std::function<AudioClip()> make) {
    std::lock_guard guard(lock_);
    // Without this a lookup would go on returning the old made clip, as clips_ is searched first.
    clips_.erase(name);
    deferred_[std::move(name)] = {seconds, std::move(make)};
}

void ClipRegistry::makeDeferredInBackground() {
    std::lock_guard guard(lock_);
    for (auto& [name, clip] : deferred_) clip.startMaking();
}

void ClipRegistry::Deferred::startMaking() {
    // A valid future marks the making as already started, so repeated calls do not make the clip
    // twice. The thread gets its own copy of make. The caller holds the registry's lock.
    if (!making.valid()) making = std::async(std::launch::async, make).share();
}

void ClipRegistry::addStockClips(int sampleRate) {
    // None is made at start: a silent mixer needs only their lengths, and a device mixer's run
    // makes them on threads of their own as it opens (the eight seconds of music take longer to
    // make than the rest of the start).
    addDeferred("click", madeSeconds(kClickSeconds, sampleRate),
                [sampleRate] { return synthesiseClick(sampleRate); });
    addDeferred("coin", madeSeconds(kCoinSeconds, sampleRate),
                [sampleRate] { return synthesiseCoin(sampleRate); });
    addDeferred("error", madeSeconds(kErrorSeconds, sampleRate),
                [sampleRate] { return synthesiseError(sampleRate); });
    addDeferred("music", kMusicSeconds, [sampleRate] { return synthesiseMusic(sampleRate); });
}

bool ClipRegistry::loadWav(const std::string& path, std::string name) {
    SDL_AudioSpec audioFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &audioFormat, &data, &length)) {
        log::warning("audio: cannot read " + path + ": " + SDL_GetError());
        return false;
    }
    if (audioFormat.channels < 1 || audioFormat.channels > 2) {
        SDL_FreeWAV(data);
        log::warning("audio: " + path + " has " + std::to_string(audioFormat.channels) +
                     " channels; only mono and stereo play");
        return false;
    }
    // Whatever the file holds, convert to float at its own rate; the mixer resamples.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, audioFormat.format, audioFormat.channels, audioFormat.freq, AUDIO_F32SYS,
                          audioFormat.channels, audioFormat.freq) < 0) {
        SDL_FreeWAV(data);
        log::warning("audio: cannot convert " + path + ": " + SDL_GetError());
        return false;
    }
    // SDL converts in place, so the buffer needs room for the grown data: 1000 bytes of 16-bit
    // samples become 2000 bytes, which is 500 floats.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy(data, data + length, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        log::warning("audio: cannot convert " + path + ": " + SDL_GetError());
        return false;
    }
    // SDL_ConvertAudio fills len_cvt; when no conversion was needed the loaded length still holds.
    size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    const float* pcm = reinterpret_cast<const float*>(buffer.data());
    add(AudioClip::fromFloat(std::move(name), audioFormat.freq, audioFormat.channels, pcm,
                             bytes / sizeof(float)));
    return true;
}

int ClipRegistry::loadWavFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        std::string ext = entry.path().extension().string();
        // Only this copy is lowered: Door.WAV is loaded, and its clip is named Door.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (entry.is_regular_file(ec) && ext == ".wav") files.push_back(entry.path());
    }
    // In name order, so which of two clashing files wins does not depend on the file system.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    // A later file replaces an earlier one: of a.WAV and a.wav the upper-case name sorts first, so
    // a.wav wins, and both count as loaded.
    for (auto& f : files) loaded += loadWav(f.string(), f.stem().string()) ? 1 : 0;
    return loaded;
}

std::shared_ptr<const AudioClip> ClipRegistry::find(std::string_view name) const {
    return lookUp(name, Waiting::UntilMade);
}

std::shared_ptr<const AudioClip> ClipRegistry::findIfMade(std::string_view name) const {
    return lookUp(name, Waiting::Never);
}

std::shared_ptr<const AudioClip> ClipRegistry::lookUp(std::string_view name, Waiting waiting) const {
    std::lock_guard guard(lock_);
    const std::string key(name);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    auto pending = deferred_.find(key);
    if (pending == deferred_.end()) return nullptr;
    auto& recipe = pending->second;
    // Made on this thread if nothing has started it, otherwise taken from the running thread once
    // that is done. The lock is held throughout, so other calls into the registry wait too.
    if (waiting == Waiting::UntilMade)
        return keep(key, recipe.making.valid() ? recipe.making.get() : recipe.make());
    recipe.startMaking();
    if (recipe.making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return keep(key, recipe.making.get());
}

std::shared_ptr<const AudioClip> ClipRegistry::keep(const std::string& name, AudioClip clip) const {
    auto made = std::make_shared<const AudioClip>(std::move(clip));
    // Destroys the recipe that lookUp still refers to; the clip came in by value, so nothing is
    // read from the recipe afterwards.
    deferred_.erase(name);
    clips_[name] = made;
    return made;
}

std::optional<float> ClipRegistry::seconds(std::string_view name) const {
    std::lock_guard guard(lock_);
    const std::string key(name);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second->seconds();
    if (auto it = deferred_.find(key); it != deferred_.end()) return it->second.seconds;
    return std::nullopt;
}

size_t ClipRegistry::size() const {
    std::lock_guard guard(lock_);
    // No name is in both maps, so the sum counts none twice.
    return clips_.size() + deferred_.size();
}

std::vector<std::string> ClipRegistry::names() const {
    std::vector<std::string> out;
    std::lock_guard guard(lock_);
    for (auto& [name, clip] : clips_) out.push_back(name);
    for (auto& [name, clip] : deferred_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace fd
