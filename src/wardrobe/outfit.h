#pragma once
// Putting an outfit material on a character's body mesh: every wardrobe behaviour swaps outfits
// through here so the figure drawn and the material recorded on it always agree.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

// The material of the figure on `mesh` (or on one of its children) becomes materials[index]. An
// empty mesh or an index outside the list changes nothing and returns false.
bool putOnOutfit(GameObject* mesh, const std::vector<std::string>& materials, int index);

// The selected playable character's index, kept for the run.
int wardrobeCharacter();

}  // namespace fd
