/*
 * Reacts by tag to bodies entering a trigger: one kind gets an animation, the other a timed hint.
 */
#include "player/jumper.h"

#include "platform/anim/animator.h"

namespace fd {

void Jumper::describe(Schema<Jumper>& s) {
    s.field("JumpText", &Jumper::JumpText).op("textOff", &Jumper::textOff);
}

void Jumper::triggerEnter(GameObject& other) {
    if (other.compareTag("OtherPlayers")) {
        // A body for which no Animator is found is simply passed over.
        if (auto* animator = other.getInChildren<Animator>()) animator->play("jump_start");
    } else if (other.compareTag("Player")) {
        if (JumpText) JumpText->setActive(true);
        invoke<&Jumper::textOff>(kHintTime);
    }
}

void Jumper::textOff() {
    if (JumpText) JumpText->setActive(false);
}

}  // namespace fd
