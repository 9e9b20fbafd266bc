/*
 * Sets the button again on each stay call, so it follows the stick while the body stands inside,
 * and hides it on exit.
 */
#include "places/button_spot.h"

#include "platform/core/world.h"

namespace fd {

void ButtonSpot::describe(Schema<ButtonSpot>& s) {
    s.field("Button", &ButtonSpot::Button).field("Tag", &ButtonSpot::Tag);
}

void ButtonSpot::started() {
    gm_ = GameManager::in(world());
}

void ButtonSpot::triggerStay(GameObject& other) {
    if (!other.compareTag(Tag)) return;
    GameManager* gm = gm_.get();
    // With no game manager found, the button shows unconditionally.
    Button->setActive(!gm || gm->playInterface().stickInHand());
}

void ButtonSpot::triggerExit(GameObject& other) {
    if (other.compareTag(Tag)) Button->setActive(false);
}

}  // namespace fd
