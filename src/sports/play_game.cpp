/*
 * Tracks whether the player and the ball are in the zone and derives the rest from that. The
 * trigger callbacks set the two flags and call stage or unstage as the player comes and goes. Each
 * update then works out anew whether a kick can be offered, so the buttons also follow changes in
 * the ball's own state.
 */
#include "sports/play_game.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace fd {

void PlayGame::describe(Schema<PlayGame>& s) {
    s.field("Controls", &PlayGame::Controls)
        .field("GM", &PlayGame::GM)
        .field("ft", &PlayGame::ft)
        .field("playerIn", &PlayGame::playerIn)
        .field("ballIn", &PlayGame::ballIn)
        .field("PauseButton", &PlayGame::PauseButton);
}

void PlayGame::started() {
    playerIn = false;
    ballIn = false;
    GM = GameManager::in(world());
}

void PlayGame::triggerStay(GameObject& other) {
    if (other.compareTag("FootBall")) {
        ballIn = true;
    } else if (other.compareTag("Player")) {
        playerIn = true;
        // Stay callbacks repeat while the player is inside; staged_ lets only the first one stage.
        if (!staged_) stage();
    }
}

void PlayGame::triggerExit(GameObject& other) {
    if (other.compareTag("FootBall")) {
        ballIn = false;
    } else if (other.compareTag("Player")) {
        playerIn = false;
        if (staged_) unstage();
    }
}

void PlayGame::stage() {
    staged_ = true;
    GM->cameras().showFollow(false);
    GM->GuiOff();
    GM->playInterface().offerPause(PauseButton.get());
    // The view is kept in view_ so that unstage hides the same object that was shown here.
    if (GameObject* zone = GM->levelStart().zone()) view_ = zone->firstChild();
    if (GameObject* view = view_.get()) view->setActive(true);
    if (GameObject* father = GM->Father.get())
        if (auto* a = father->get<Animator>()) a->applyRootMotion = false;
}

void PlayGame::unstage() {
    // Cleared before the early return, so the flag follows the player even after the level has
    // ended.
    staged_ = false;
    // Once the level has ended its own sequence owns the cameras and the interface.
    if (GM->levelEnded()) return;
    if (GameObject* view = view_.get()) view->setActive(false);
    GM->playInterface().offerPause(nullptr);
    GM->cameras().showFollow(true);
    GM->GuiOn();
}

void PlayGame::update() {
    const bool offer = playerIn && ballIn && ft && ft->readyToKick();
    // The active state is touched only when it differs from the offer.
    if (GameObject* c = Controls.get(); c && c->activeSelf() != offer) c->setActive(offer);
    if (offer) ft->Ins->text = passInstruction(ft->count);
}

}  // namespace fd
