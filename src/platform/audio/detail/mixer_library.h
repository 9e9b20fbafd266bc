#pragma once
// SDL_mixer, opened when the first device mixer opens rather than linked into the program: linked,
// it made every run (headless ones and the first menu frame too) wait at launch for the sixty-odd
// decoder libraries it brings, none of which the game uses. A library is opened once per name and
// kept until the program ends; a device mixer holds the functions it was opened with.
#include <SDL_mixer.h>

#include <string>

namespace fd::detail {

// The SDL_mixer calls the device mixer makes.
struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) reserveChannels = nullptr;
    decltype(&Mix_MasterVolume) masterVolume = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Paused) paused = nullptr;
};

// The library's calls; null, with the reason in `error`, when the library is not installed or lacks
// one of them. A call while another thread loads the library waits for it.
const MixerLibrary* loadMixerLibrary(const char* name, std::string* error);

}  // namespace fd::detail
