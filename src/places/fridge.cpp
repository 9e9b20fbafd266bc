/*
 * Registers the reference to the fridge's door; opening and closing it are inherited from
 * OpenWhileInFront.
 */
#include "places/fridge.h"

namespace fd {

void Fridge::describe(Schema<Fridge>& s) {
    s.field("FridgeObj", &Fridge::FridgeObj);
}

}  // namespace fd
