#pragma once
// The game's built-in sounds, synthesised by the program so a fresh checkout needs no audio files.
//
// How to use:
//   registry.addStockClips();   // each made when first found (ClipRegistry::addDeferred)
//
// Names: "click" (button), "coin" (purchase, reward), "error" (refusal buzz), "music" (a soft
// menu loop of eight seconds that joins end to start without a seam).
#include "platform/audio/audio_clip.h"

namespace fd {

inline constexpr float kClickSeconds = 0.04f;
inline constexpr float kCoinSeconds = 0.45f;
inline constexpr float kErrorSeconds = 0.35f;
inline constexpr float kMusicSeconds = 8.0f;
AudioClip synthesiseClick(int sampleRate);
AudioClip synthesiseCoin(int sampleRate);
AudioClip synthesiseError(int sampleRate);
AudioClip synthesiseMusic(int sampleRate);

// The length of a clip of `seconds` made at `sampleRate`, known before it is made: a whole number
// of frames, exactly as the made clip's AudioClip::seconds() reads.
float madeSeconds(float seconds, int sampleRate);

}  // namespace fd
