/*
 * Registers the character behaviours with the reflection system, each under a string equal to its
 * class name. OtherPositions and OtherDestinations share one header, family_positions.h, which is
 * why there are fewer character includes than registrations.
 */
#include "characters/character_types.h"

#include "characters/assign_destinations.h"
#include "characters/family_positions.h"
#include "characters/hand_picks.h"
#include "characters/nav_mesh_test.h"
#include "characters/random_destinations.h"
#include "characters/students_group.h"
#include "characters/walk_along.h"
#include "platform/core/reflect.h"

namespace fd {

void registerCharacterTypes() {
    registerType<NavMeshTest>("NavMeshTest");
    registerType<RandomDestinations>("RandomDestinations");
    registerType<AssignDestinations>("AssignDestinations");
    registerType<OtherPositions>("OtherPositions");
    registerType<OtherDestinations>("OtherDestinations");
    registerType<StudentsGroup>("StudentsGroup");
    registerType<HandPicks>("HandPicks");
    registerType<WalkAlong>("WalkAlong");
}

}  // namespace fd
