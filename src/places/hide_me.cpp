/*
 * Deactivates an entering object tagged "OtherPlayers" without removing it from the world.
 */
#include "places/hide_me.h"

namespace fd {

void HideMe::describe(Schema<HideMe>&) {}

void HideMe::triggerEnter(GameObject& other) {
    if (!other.compareTag("OtherPlayers")) return;
    other.setActive(false);
}

}  // namespace fd
