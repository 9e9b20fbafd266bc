/*
 * Opens SDL_mixer at run time and fills a table of function pointers from it. A name already
 * loaded gives the same table again; otherwise the library is opened, its symbols are looked up,
 * and the table is stored only if all were found. A failure is not remembered, so a later call
 * tries again.
 */
#include "platform/audio/detail/mixer_library.h"

#include <SDL.h>

#include <map>
#include <mutex>

namespace fd::detail {
namespace {

// Finds one call; false, naming it in `missing`, when the library has no such symbol.
template <class Function>
bool resolve(void* library, Function& function, const char* symbol, std::string& missing) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, symbol));
    // Keeps the first missing name only, so the message points to one call however many are
    // absent.
    if (!function && missing.empty()) missing = symbol;
    return function != nullptr;
}

}  // namespace

const MixerLibrary* loadMixerLibrary(const char* name, std::string* error) {
    // Never unloaded: SDL_mixer's hooks may still be on the device thread just after it closes.
    static std::map<std::string, MixerLibrary, std::less<>> loaded;
    // Held through the whole load: a second thread asking for the same name waits, then finds the
    // table in the map.
    static std::mutex loading;
    std::lock_guard hold(loading);
    if (auto found = loaded.find(name); found != loaded.end()) return &found->second;
    void* library = SDL_LoadObject(name);
    if (!library) {
        if (error) *error = std::string("no SDL_mixer library (") + SDL_GetError() + ")";
        return nullptr;
    }
    MixerLibrary calls;
    std::string missing;
    resolve(library, calls.openAudioDevice, "Mix_OpenAudioDevice", missing);
    resolve(library, calls.closeAudio, "Mix_CloseAudio", missing);
    resolve(library, calls.querySpec, "Mix_QuerySpec", missing);
    resolve(library, calls.allocateChannels, "Mix_AllocateChannels", missing);
    resolve(library, calls.reserveChannels, "Mix_ReserveChannels", missing);
    resolve(library, calls.masterVolume, "Mix_MasterVolume", missing);
    resolve(library, calls.volume, "Mix_Volume", missing);
    resolve(library, calls.quickLoadRaw, "Mix_QuickLoad_RAW", missing);
    resolve(library, calls.freeChunk, "Mix_FreeChunk", missing);
    resolve(library, calls.playChannelTimed, "Mix_PlayChannelTimed", missing);
    resolve(library, calls.haltChannel, "Mix_HaltChannel", missing);
    resolve(library, calls.playing, "Mix_Playing", missing);
    resolve(library, calls.pause, "Mix_Pause", missing);
    resolve(library, calls.resume, "Mix_Resume", missing);
    resolve(library, calls.paused, "Mix_Paused", missing);
    if (!missing.empty()) {
        // The pointers found so far live only in the local table, so none outlives the library.
        SDL_UnloadObject(library);
        if (error)
            *error = std::string(name) + " is not SDL_mixer 2.0.2 or later (it has no " + missing + ")";
        return nullptr;
    }
    // Map nodes do not move when others are added, so the returned pointer stays good until the
    // program ends.
    return &loaded.emplace(name, calls).first->second;
}

}  // namespace fd::detail
