#include "tasks/wash_hands.h"

#include "platform/bodies/volume.h"
#include "platform/core/helpers.h"
#include "platform/core/world.h"

namespace fd {

namespace {
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void WashHands::describe(Schema<WashHands>& s) {
    s.field("HandwashPlayer", &WashHands::HandwashPlayer)
        .field("GM", &WashHands::GM)
        .field("CutCamera", &WashHands::CutCamera)
        .field("Next", &WashHands::Next);
}

void WashHands::started() {
    GM = GameManager::in(world());
}

void WashHands::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    // The volume goes off at once, but reports of the same physics step are already on their way.
    if (entered_) return;
    entered_ = true;
    if (GameObject* marker = object().firstChild()) world().remove(*marker);
    startRoutine(WashingHands());
    if (auto* volume = object().get<Volume>()) volume->setEnabled(false);
}

Routine WashHands::WashingHands() {
    GM->ImageFade();
    co_await seconds(kFadeCover);

    // Held by handle: the character switched off is the one switched back on.
    ObjectRef player = GM->selectedPlayer();
    const ObjectRef* chosen = entryAt(HandwashPlayer, GameManager::selectedCharacter());
    ObjectRef figure = chosen ? *chosen : ObjectRef();

    GM->GuiOff();
    GM->CharacterControlsOff();
    show(player.get(), false);
    GM->cameras().showFollow(false);
    show(CutCamera.get(), true);
    show(figure.get(), true);
    co_await seconds(kWashing);

    show(player.get(), true);
    GM->cameras().showFollow(true);
    show(CutCamera.get(), false);
    show(figure.get(), false);
    show(Next.get(), true);
    GM->GuiOn();
    GM->CharacterControls();
    world().remove(object());
}

}  // namespace fd
