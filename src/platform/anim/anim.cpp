/*
 * Steps two kinds of playback state by the world's frame time, one for named states and one for
 * named clips. In the Animator, a changed parameter leads through choose() to enter(), the one
 * place that switches state and restarts its clock; update() then advances that clock and moves
 * the object. In the ClipPlayer, play() resets time and fade, and update() advances them until a
 * clip that does not loop runs out. An unknown name is logged or ignored and leaves the current
 * state or clip running.
 */
#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fd {

// Logs each missing name once per animator: the key joins kind and name, so a parameter and a
// state of the same name are reported separately. getBool() is const and calls this, hence the
// mutable list.
void Animator::unknown(const std::string& what, const std::string& name) const {
    std::string key = what + ":" + name;
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    log::warning(object().path() + ": the animator has no " + what + " \"" + name + "\"");
}

void Animator::setBool(const std::string& name, bool value) {
    for (auto& p : parameters)
        if (p.name == name) {
            // Setting the value it already has must not choose again, or code that sets a
            // parameter each frame would end a state entered by play().
            if (p.value == value) return;
            p.value = value;
            choose();
            return;
        }
    unknown("parameter", name);
}

bool Animator::getBool(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return p.value;
    unknown("parameter", name);
    return false;
}

void Animator::play(const std::string& state) {
    for (auto& s : states)
        if (s.name == state) return enter(state);
    unknown("state", state);
}

// Entering the current state again does nothing, so its clock runs on. Otherwise the old clock is
// saved before it is zeroed, for the fade out of the previous state.
void Animator::enter(const std::string& state) {
    if (current_ == state) return;
    previous_ = current_;
    previousTime_ = stateTime_;
    stateTime_ = 0;
    current_ = state;
}

// The order of `states` is the priority. With no parameter set and no default state, the current
// state stays.
void Animator::choose() {
    for (auto& s : states)
        if (!s.when.empty())
            for (auto& p : parameters)
                if (p.name == s.when && p.value) return enter(s.name);
    for (auto& s : states)
        if (s.when.empty()) return enter(s.name);
}

void Animator::started() {
    if (current_.empty()) choose();
}

void Animator::update() {
    float dt = world().time().deltaTime * speed;
    const float before = stateTime_;
    stateTime_ += dt;
    if (!applyRootMotion) return;
    for (auto& s : states)
        if (s.name == current_ && s.speed != 0) {
            float moving = dt;
            // Only the part of this frame inside the motion time counts: with motionTime 1, before
            // 0.9 and dt 0.2, the object moves for 0.1 s.
            if (s.motionTime > 0) moving = std::min(dt, std::max(0.f, s.motionTime - before));
            if (moving != 0) object().translate(Vec3(0, 0, s.speed * moving), Space::Self);
            return;
        }
}

ClipPlayer::Clip* ClipPlayer::find(const std::string& name) {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}
const ClipPlayer::Clip* ClipPlayer::find(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void ClipPlayer::play(const std::string& clip) {
    if (!find(clip)) {
        log::warning(object().path() + ": no clip \"" + clip + "\"");
        return;
    }
    current_ = clip;
    time_ = 0;
    playing_ = true;
    fade_ = fadeTime_ = 0;
}

void ClipPlayer::crossFade(const std::string& clip, float fadeLength) {
    play(clip);
    // Set after play(), which zeroes the fade.
    fade_ = std::max(0.f, fadeLength);
}

void ClipPlayer::setSpeed(const std::string& clip, float speed) {
    if (auto* c = find(clip)) c->speed = speed;
}
float ClipPlayer::speedOf(const std::string& clip) const {
    auto* c = find(clip);
    return c ? c->speed : 0;
}
bool ClipPlayer::isPlaying(const std::string& clip) const {
    return playing_ && current_ == clip;
}

void ClipPlayer::started() {
    if (!playOnStart.empty() && current_.empty()) play(playOnStart);
}

void ClipPlayer::update() {
    if (!playing_) return;
    const Clip* c = find(current_);
    if (!c) return;
    float dt = world().time().deltaTime;
    time_ += dt * c->speed;
    fadeTime_ += dt;
    // time_ runs at the clip's own speed, so a clip of length 1 at speed 2 ends after half a
    // second.
    if (!c->loop && time_ >= c->length) playing_ = false;
}

}  // namespace fd
