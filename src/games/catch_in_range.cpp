#include "games/catch_in_range.h"

#include "platform/core/world.h"

namespace fd {

void CatchInRange::describe(Schema<CatchInRange>& s) {
    s.field("GM", &CatchInRange::GM);
}

void CatchInRange::started() {
    GM = GameManager::in(world());
}

void CatchInRange::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    // Reports already on their way in this fixed step find it caught.
    if (caught_) return;
    caught_ = true;
    GM->failLevel();
    object().setActive(false);
}

}  // namespace fd
