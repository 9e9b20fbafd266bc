/*
 * Puts an outfit's material on a figure by index and reads the selected character's index from
 * GameManager.
 */
#include "wardrobe/outfit.h"

#include "level_flow/game_manager.h"
#include "platform/visual/figure.h"

namespace fd {

bool putOnOutfit(GameObject* mesh, const std::vector<std::string>& materials, int index) {
    if (!mesh || index < 0 || static_cast<std::size_t>(index) >= materials.size()) return false;
    Figure* figure = mesh->get<Figure>();
    // The mesh's own figure wins; children are searched only without one.
    if (!figure) figure = mesh->getInChildren<Figure>(true);
    if (!figure) return false;
    figure->material = materials[static_cast<std::size_t>(index)];
    return true;
}

int wardrobeCharacter() {
    return GameManager::selectedCharacter();
}

}  // namespace fd
