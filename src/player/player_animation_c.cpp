/*
 * Picks an animation each frame from the forward stick value, the ground contact of `player` and
 * the sprint flag of a PlayerInputControllerC on this object. update() first applies a default
 * state, then overrides it if the character is standing on something. b_Animator decides whether
 * an Animator or a ClipPlayer receives the result, and a model without the chosen component is
 * left alone.
 */
#include "player/player_animation_c.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/bodies/character_mover.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "player/player_input_controller_c.h"

namespace fd {

void PlayerAnimationC::describe(Schema<PlayerAnimationC>& s) {
    s.field("b_Animator", &PlayerAnimationC::b_Animator)
        .field("runMaxAnimationSpeed", &PlayerAnimationC::runMaxAnimationSpeed)
        .field("backMaxAnimationSpeed", &PlayerAnimationC::backMaxAnimationSpeed)
        .field("sprintAnimationSpeed", &PlayerAnimationC::sprintAnimationSpeed)
        .field("player", &PlayerAnimationC::player)
        .field("mainModel", &PlayerAnimationC::mainModel)
        .field("idle", &PlayerAnimationC::idle)
        .field("walk", &PlayerAnimationC::walk)
        .field("run", &PlayerAnimationC::run)
        .field("jump", &PlayerAnimationC::jump)
        .field("die", &PlayerAnimationC::die)
        .field("attack", &PlayerAnimationC::attack)
        .field("moveVertical", &PlayerAnimationC::moveVertical)
        .op("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet)
        .op("AnimPlay", &PlayerAnimationC::AnimPlay);
}

void PlayerAnimationC::started() {
    // Empty references fall back to this object, because update() dereferences both without a
    // check.
    if (!player) player = object();
    if (!mainModel) mainModel = object();
    AnimationSpeedSet();
    input_.find(world());
}

void PlayerAnimationC::AnimationSpeedSet() {
    if (b_Animator) {
        if (auto* a = mainModel->get<Animator>()) a->speed = runMaxAnimationSpeed;
    } else if (auto* clips = mainModel->get<ClipPlayer>()) {
        clips->setSpeed(run, runMaxAnimationSpeed);
    }
}

void PlayerAnimationC::AnimPlay() {
    if (auto* clips = mainModel->get<ClipPlayer>()) clips->play(die);
}

void PlayerAnimationC::update() {
    if (world().time().scale == 0) return;
    Animator* anim = b_Animator ? mainModel->get<Animator>() : nullptr;
    ClipPlayer* clips = b_Animator ? nullptr : mainModel->get<ClipPlayer>();
    // Defaults for this frame. Without ground contact the return below leaves them standing: an
    // Animator has walk and run off, a clip player fades to `run`.
    if (anim) {
        anim->setBool("run", false);
        anim->setBool("walk", false);
    } else if (clips) {
        clips->crossFade(run);
    }
    const float v = input_.stick(input()).y;
    moveVertical = v;
    auto* mover = player->get<CharacterMover>();
    if (!mover || !mover->contactBelow()) return;
    auto* sprinting = object().get<PlayerInputControllerC>();
    // A missing controller counts as not sprinting.
    const bool sprint = sprinting && sprinting->sprint;
    if (anim) {
        // Must come before the walking test, which also accepts v > 0.9. Full stick with sprint
        // plays at 1.5, v = 0.5 or -0.3 plays at 1, and v = 0 leaves walk off.
        if (v > 0.9f && sprint) {
            anim->setBool("walk", true);
            anim->speed = kSprintPlaybackSpeed;
        } else if ((v > 0.01f && v < 0.9f) || v > 0.9f || v < -0.01f) {
            anim->setBool("walk", true);
            anim->speed = 1;
        }
    } else if (clips) {
        if (v > 0.01f && v < 0.9f)
            clips->crossFade(walk);
        else if (v > 0.9f && sprint)
            clips->crossFade(run);
        else if (v > 0.9f)
            clips->crossFade(walk);
        else
            clips->crossFade(idle);
    }
}

}  // namespace fd
