/*
 * Turns an animator state's name, or a fixed clip name when there is no animator, into the model's
 * clips to play and the times to play them at. figureClips drives it: clipForState settles on a
 * spelling from kClips, then clipNamed looks that clip up in the model and pairs it with its time
 * and looping. Nothing is kept between calls, so a fade is worked out anew each time from the
 * animator's own times.
 */
#include "platform/scene_render/figure_clips.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/anim/animator.h"
#include "platform/assets/model_data.h"
#include "platform/scene_render/scene_frame.h"

namespace fd {

namespace {

struct ClipName {
    std::string_view name;
    bool loops;
};

// clipLoops compares these spellings exactly, so the names clipForState returns must match them
// letter for letter; a name not found here counts as looping.
constexpr std::array<ClipName, 16> kClips{{
    {"Idle", true},
    {"Walk", true},
    {"Run", true},
    {"Jump", false},
    {"Sit", true},
    {"Lie", true},
    {"WashHands", true},
    {"CarryTray", true},
    {"Kick", false},
    {"KeeperDive", false},
    {"Dance1", true},
    {"Dance2", true},
    {"Dance3", true},
    {"Clap", true},
    {"Wave", true},
    {"Talk", true},
}};
constexpr std::array<std::string_view, 3> kDances{"Dance1", "Dance2", "Dance3"};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool containsLetters(std::string_view text, std::string_view word) {
    // Adding to i, rather than subtracting the sizes, keeps a word longer than the text from
    // wrapping the unsigned bound.
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
        if (sameLetters(text.substr(i, word.size()), word)) return true;
    return false;
}

ClipTime clipNamed(const ModelData& model, std::string_view name, float time) {
    return {model.findClip(name), time, clipLoops(name)};
}

bool trayCarried(const Animator& animator) {
    for (const Animator::Parameter& p : animator.parameters)
        if (p.name == "tray") return p.value;
    return false;
}

}  // namespace

std::string_view clipForState(std::string_view state) {
    for (const ClipName& clip : kClips)
        if (sameLetters(state, clip.name)) return clip.name;
    // Poses are settled before the word checks below, so "sit_talk" gives Sit, not Talk.
    switch (poseForState(state)) {
        case FigurePose::Walk:
            return "Walk";
        case FigurePose::Run:
            return "Run";
        case FigurePose::Sit:
            return "Sit";
        case FigurePose::Jump:
            return "Jump";
        case FigurePose::Kick:
            return "Kick";
        case FigurePose::Dive:
            return "KeeperDive";
        case FigurePose::Dance:
            // "Dance4" is variant 3, and 3 % 3 wraps round to Dance1.
            return kDances[static_cast<std::size_t>(poseVariant(state)) % kDances.size()];
        case FigurePose::Clap:
            return "Clap";
        case FigurePose::Idle:
            break;
    }
    if (containsLetters(state, "lie") || containsLetters(state, "sleep")) return "Lie";
    // Hands at work in front of the body: washing, and chopping at the kitchen counter.
    if (containsLetters(state, "wash") || containsLetters(state, "chop")) return "WashHands";
    if (containsLetters(state, "wave")) return "Wave";
    if (containsLetters(state, "talk")) return "Talk";
    if (containsLetters(state, "tray")) return "CarryTray";
    // The pose matches only the bare word; this catches longer names such as "jump_up".
    if (containsLetters(state, "jump")) return "Jump";
    return "Idle";
}

bool clipLoops(std::string_view clip) {
    for (const ClipName& c : kClips)
        if (c.name == clip) return c.loops;
    return true;
}

FigureClips figureClips(const ModelData& model, const Animator* animator, std::string_view still,
                        float seconds) {
    FigureClips clips;
    if (!animator) {
        clips.current = clipNamed(model, still.empty() ? "Idle" : clipForState(still), seconds);
        return clips;
    }
    const float inState = animator->stateTime();
    clips.current = clipNamed(model, clipForState(animator->currentState()), inState);
    // At 0.1 s into the state the fade is 0.1 / 0.25 = 0.4; from 0.25 s on no previous clip is
    // set.
    if (!animator->previousState().empty() && inState < kClipFadeSeconds) {
        // Adding inState keeps the old clip moving while it fades out.
        clips.previous = clipNamed(model, clipForState(animator->previousState()),
                                   animator->previousStateTime() + inState);
        // Two states playing the same clip (a walk forwards and one backwards) need no fade.
        if (clips.previous.clip != clips.current.clip)
            clips.fade = std::max(0.0f, inState / kClipFadeSeconds);
    }
    if (trayCarried(*animator)) clips.overlay = clipNamed(model, "CarryTray", inState);
    return clips;
}

}  // namespace fd
