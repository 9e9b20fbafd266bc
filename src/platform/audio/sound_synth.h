#pragma once
// The game's built-in sounds, synthesised at start-up so a fresh checkout needs no audio files.
//
// How to use:
//   for (auto& clip : synthesiseStockClips(44100)) registry.add(std::move(clip));
//
// Names: "click" (button), "coin" (purchase, reward), "error" (refusal buzz), "music" (a soft
// menu loop of eight seconds that joins end to start without a seam).
#include <vector>

#include "platform/audio/audio_clip.h"

namespace fd {

AudioClip synthesiseClick(int sampleRate);
AudioClip synthesiseCoin(int sampleRate);
AudioClip synthesiseError(int sampleRate);
AudioClip synthesiseMusic(int sampleRate);
std::vector<AudioClip> synthesiseStockClips(int sampleRate);

}  // namespace fd
