#include "wardrobe/change_clothes.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "wardrobe/outfit.h"

namespace fd {

void ChangeClothes::describe(Schema<ChangeClothes>& s) {
    s.field("CTC", &ChangeClothes::CTC)
        .field("NextParticle", &ChangeClothes::NextParticle)
        .field("temp", &ChangeClothes::temp)
        .field("UniformPick", &ChangeClothes::UniformPick)
        .op("ChangingCloth", &ChangeClothes::ChangingCloth)
        .op("ChangingTheCloth", &ChangeClothes::ChangingTheCloth);
}

void ChangeClothes::disabled() {
    // A change cut short by hiding the button (its sequence stops with the object) must not leave
    // the button dead the next time a wardrobe shows it. Switching the component off alone leaves
    // the sequence running.
    if (!changing_ || object().activeInHierarchy()) return;
    setInteractable(true);
    changing_ = false;
}

void ChangeClothes::ChangingCloth() {
    // The button is non-interactive while a change runs; a second press reaching us another way
    // (an animation event, a script) is ignored too.
    if (changing_) return;
    changing_ = true;
    startRoutine(DelayInChange());
}

void ChangeClothes::ChangingTheCloth() {
    int id = wardrobeCharacter();
    if (id < 0 || static_cast<std::size_t>(id) >= CTC.size()) return;
    const ChangeTheClothes& c = CTC[static_cast<std::size_t>(id)];
    putOnOutfit(c.PlayerMeshes.get(), c.RequiredMaterials, UniformPick);
}

void ChangeClothes::setInteractable(bool on) {
    // The pressable part may be the object itself or a part of it (the button beside its effects).
    if (auto* button = object().getInChildren<Button>(true)) button->interactable = on;
}

Routine ChangeClothes::DelayInChange() {
    // The wardrobe serves one change.
    if (GameObject* zone = temp.get()) world().remove(*zone);
    temp = ObjectRef();
    setInteractable(false);
    int id = wardrobeCharacter();
    if (id >= 0 && static_cast<std::size_t>(id) < CTC.size())
        if (GameObject* effect = CTC[static_cast<std::size_t>(id)].PlayerParticles.get())
            effect->setActive(true);
    co_await seconds(1.0f);
    ChangingTheCloth();
    co_await seconds(1.0f);
    if (GameObject* next = NextParticle.get()) next->setActive(true);
    setInteractable(true);
    changing_ = false;
    object().setActive(false);
}

}  // namespace fd
