/*
 * One pass at start switches each group on or off by comparing its index with the selected
 * character's; an index outside the list hides them all.
 */
#include "characters/students_group.h"

#include "level_flow/game_manager.h"

namespace fd {

void StudentsGroup::describe(Schema<StudentsGroup>& s) {
    s.field("GroupInAction", &StudentsGroup::GroupInAction);
}

void StudentsGroup::started() {
    const int chosen = GameManager::selectedCharacter();
    for (size_t i = 0; i < GroupInAction.size(); ++i)
        if (GameObject* group = GroupInAction[i].get()) group->setActive(static_cast<int>(i) == chosen);
}

}  // namespace fd
