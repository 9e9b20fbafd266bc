#pragma once
// The game's built-in sounds, synthesised by the program so a fresh checkout needs no audio files.
//
// How to use:
//   registry.addStockClips();   // the short ones at once, the music when it is first played
//
// Names: "click" (button), "coin" (purchase, reward), "error" (refusal buzz), "music" (a soft
// menu loop of eight seconds that joins end to start without a seam).
#include <vector>

#include "platform/audio/audio_clip.h"

namespace fd {

AudioClip synthesiseClick(int sampleRate);
AudioClip synthesiseCoin(int sampleRate);
AudioClip synthesiseError(int sampleRate);
inline constexpr float kMusicSeconds = 8.0f;
AudioClip synthesiseMusic(int sampleRate);
// "click", "coin" and "error".
std::vector<AudioClip> synthesiseShortStockClips(int sampleRate);

}  // namespace fd
