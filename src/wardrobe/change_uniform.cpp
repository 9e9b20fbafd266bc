/*
 * Every stay report writes the zone's outfit number, next marker and own handle into the button's
 * ChangeClothes, so with overlapping zones the last to report wins.
 */
#include "wardrobe/change_uniform.h"

#include "wardrobe/change_clothes.h"

namespace fd {

void ChangeUniform::describe(Schema<ChangeUniform>& s) {
    s.field("Next", &ChangeUniform::Next)
        .field("ClothButton", &ChangeUniform::ClothButton)
        .field("Tag", &ChangeUniform::Tag)
        .field("UniformNumber", &ChangeUniform::UniformNumber);
}

void ChangeUniform::triggerStay(GameObject& other) {
    if (other.tag() != Tag) return;
    GameObject* button = ClothButton.get();
    if (!button) return;
    button->setActive(true);
    if (auto* clothes = button->get<ChangeClothes>()) {
        clothes->UniformPick = UniformNumber;
        clothes->temp = object();
        clothes->NextParticle = Next;
    }
}

void ChangeUniform::triggerExit(GameObject& other) {
    if (other.tag() != Tag) return;
    // Hiding the button in mid-change also stops its sequence; ChangeClothes::disabled() then
    // makes it pressable again.
    if (GameObject* button = ClothButton.get()) button->setActive(false);
}

}  // namespace fd
