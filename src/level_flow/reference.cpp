/*
 * Registers the controller reference by name, with GameManager's full type included.
 */
#include "level_flow/reference.h"

#include "level_flow/game_manager.h"

namespace fd {

void Reference::describe(Schema<Reference>& s) {
    s.field("GM", &Reference::GM);
}

}  // namespace fd
