/*
 * Seats whoever enters the trigger: triggerEnter stops the walk and records the arrival, then the
 * sitting() routine does the rest in timed steps. The routine takes no arguments and reads temp
 * and Player from the object, so seatings that overlap share them. What a step needs is therefore
 * looked up when that step runs, not when the routine starts.
 */
#include "player/sit_here.h"

#include "platform/anim/animator.h"
#include "platform/core/helpers.h"
#include "platform/core/world.h"
#include "player/chair_back.h"
#include "player/player_animation_c.h"
#include "player/player_input_controller_c.h"
#include "player/player_move.h"

namespace fd {

void SitHere::describe(Schema<SitHere>& s) {
    s.field("anim", &SitHere::anim)
        .field("temp", &SitHere::temp)
        .field("Chair", &SitHere::Chair)
        .field("SitterTag", &SitHere::SitterTag)
        .field("Player", &SitHere::Player)
        .field("PlayerSit", &SitHere::PlayerSit)
        .field("SittingPosition", &SitHere::SittingPosition)
        .field("GM", &SitHere::GM)
        .field("levelFinish", &SitHere::levelFinish)
        .field("Enables", &SitHere::Enables)
        .field("Disables", &SitHere::Disables)
        .op("EnableObjects", &SitHere::EnableObjects)
        .op("DisableObjects", &SitHere::DisableObjects);
}

void SitHere::started() {
    GM = GameManager::in(world());
}

void SitHere::triggerEnter(GameObject& other) {
    if (!other.compareTag(SitterTag)) return;
    // The walk flag is cleared here, before the animation behaviour is switched off below.
    if (auto* animator = other.getInChildren<Animator>()) animator->setBool("walk", false);
    if (PlayerSit) {
        Player = other;
        if (GM) GM->playInterface().takeControls();
        // A seated player stays seated: nothing here gives these back.
        if (auto* move = other.get<PlayerMove>()) move->setEnabled(false);
        // Together with the movement behaviour above and the input one below, this stops the
        // character from being driven while the routine waits.
        if (auto* animation = other.get<PlayerAnimationC>()) animation->setEnabled(false);
        if (auto* input = other.get<PlayerInputControllerC>()) input->setEnabled(false);
    }
    temp = other;
    startRoutine(sitting());
}

Routine SitHere::sitting() {
    co_await seconds(kStepWait);
    // A seat with no chair skips this wait too, so the character is placed after one second
    // instead of two.
    if (GameObject* chair = Chair.get()) {
        if (auto* slide = chair->get<ChairBack>()) slide->setEnabled(true);
        co_await seconds(kStepWait);
    }
    // Read again at every step: a later arrival on a shared seat takes over this seating.
    GameObject* sitter = PlayerSit ? Player.get() : temp.get();
    // Without a seating position the character stays where it stands, but the seated state, the
    // lists and the finish still follow.
    if (sitter && SittingPosition) {
        sitter->setPosition(SittingPosition->position());
        sitter->setRotation(SittingPosition->rotation());
    }
    // Seated as it is put on the seat: played a second later, the character would stand inside
    // the chair until then.
    if (GameObject* seated = temp.get())
        if (auto* animator = seated->getInChildren<Animator>()) animator->play(anim);
    EnableObjects();
    // Runs after the enabling, so an object in both lists ends up off.
    DisableObjects();
    co_await seconds(kStepWait);
    if (levelFinish) GM->LevelComplete();
    // Comes last because the steps above still use this object. A player seat goes two seconds
    // after the entry, or three if it has a chair.
    if (PlayerSit) world().remove(object());
}

void SitHere::EnableObjects() {
    setActiveAll(Enables, true);
}

void SitHere::DisableObjects() {
    setActiveAll(Disables, false);
}

}  // namespace fd
