/*
 * Each accepted entry starts its own GoScene() routine; running_ counts the unfinished ones, and
 * the last to finish restores the objects and removes the zone.
 */
#include "tasks/bathroom.h"

#include "platform/core/helpers.h"
#include "platform/core/world.h"

namespace fd {

void Bathroom::describe(Schema<Bathroom>& s) {
    s.field("GM", &Bathroom::GM)
        .field("ThisParticle", &Bathroom::ThisParticle)
        .field("NextParticle", &Bathroom::NextParticle)
        .field("ObjectsOnOff", &Bathroom::ObjectsOnOff);
}

void Bathroom::started() {
    GM = GameManager::in(world());
}

void Bathroom::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player") || closed_) return;
    if (GameObject* marker = ThisParticle.get()) marker->setActive(false);
    setActiveAll(ObjectsOnOff, false);
    ++running_;
    startRoutine(GoScene());
}

Routine Bathroom::GoScene() {
    co_await seconds(kBeforeBlink);
    GM->EyeBlinkCutScene(kCaption, kBlinkCaption);
    co_await seconds(kAfterBlink);
    // The first bath to end is the first entry's: the zone takes no more entries from here on.
    closed_ = true;
    // Entries at 0 s and 3 s end at 7 s and 10 s: the first leaves running_ at 1 and returns, the
    // second brings it to 0 and goes on.
    if (--running_ > 0) co_return;
    setActiveAll(ObjectsOnOff, true);
    if (GameObject* next = NextParticle.get()) next->setActive(true);
    world().remove(object());
}

}  // namespace fd
