#include "level_flow/checkpoint.h"

#include "platform/core/helpers.h"
#include "platform/core/world.h"

namespace fd {

void Checkpoint::describe(Schema<Checkpoint>& s) {
    s.field("nextCheckpoint", &Checkpoint::nextCheckpoint)
        .field("NoPoint", &Checkpoint::NoPoint)
        .field("EnableObjects", &Checkpoint::EnableObjects)
        .field("DisableObject", &Checkpoint::DisableObject)
        .field("GM", &Checkpoint::GM)
        .op("Enable", &Checkpoint::Enable)
        .op("Disable", &Checkpoint::Disable);
}

void Checkpoint::started() {
    GM = GameManager::in(world());
}

void Checkpoint::Enable() {
    setActiveAll(EnableObjects, true);
}

void Checkpoint::Disable() {
    setActiveAll(DisableObject, false);
}

void Checkpoint::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    // The point goes at the end of the frame; a second report before then is the same arrival.
    if (reached_) return;
    reached_ = true;
    Enable();
    Disable();
    world().remove(object());
    if (!NoPoint) nextCheckpoint->setActive(true);
}

}  // namespace fd
