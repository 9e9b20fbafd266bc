#include "places/button_spot.h"

namespace fd {

void ButtonSpot::describe(Schema<ButtonSpot>& s) {
    s.field("Button", &ButtonSpot::Button).field("Tag", &ButtonSpot::Tag);
}

void ButtonSpot::triggerStay(GameObject& other) {
    if (other.compareTag(Tag)) Button->setActive(true);
}

void ButtonSpot::triggerExit(GameObject& other) {
    if (other.compareTag(Tag)) Button->setActive(false);
}

}  // namespace fd
