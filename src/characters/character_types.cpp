#include "characters/character_types.h"

#include "characters/assign_destinations.h"
#include "characters/nav_mesh_test.h"
#include "characters/random_destinations.h"
#include "platform/core/reflect.h"

namespace fd {

void registerCharacterTypes() {
    registerType<NavMeshTest>("NavMeshTest");
    registerType<RandomDestinations>("RandomDestinations");
    registerType<AssignDestinations>("AssignDestinations");
}

}  // namespace fd
