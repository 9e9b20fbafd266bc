#pragma once
// How a figure's skinned model is posed from its Animator: the state's name picks one of the
// people's clips, the time in the state is the time in the clip, and a change of state fades from
// the clip left into the new one.
//   draw.clips = figureClips(model, animator, figure.clip, worldSeconds);
#include <string_view>

#include "platform/render/render_frame.h"

namespace fd {

class Animator;
struct ModelData;

// Seconds a figure takes to fade from one clip into the next.
inline constexpr float kClipFadeSeconds = 0.25f;

// The people's clip an animator state plays: the clip of the state's own name in any case
// ("Talk", "Dance2"), else the clip of the stand-in pose the state would take ("walk", "run_fwd",
// "KeeperTake", "Dance4"), with "lie"/"sleep", "wash", "wave", "talk", "tray" and "jump" in a
// name for the clips the stand-in has no pose for; anything else stands idle.
std::string_view clipForState(std::string_view state);
// Whether the clip of that name plays round and round (a jump, a kick and a dive play once and
// hold their last pose).
bool clipLoops(std::string_view clip);

// The clips of `model` for a figure: from the animator's state when there is one (with the arms
// carrying a tray over it while its "tray" parameter is on), else `still` ("WashHands", "Sit"; empty
// stands idle) played from `seconds` of the world's time.
FigureClips figureClips(const ModelData& model, const Animator* animator, std::string_view still,
                        float seconds);

}  // namespace fd
