/*
 * Goes through the `LAM` pairs once, skipping a pair with either end missing, and removes its
 * object even if nobody was turned.
 */
#include "places/look_here.h"

#include "platform/core/world.h"

namespace fd {

void LookHere::describe(Schema<LookHere>& s) {
    s.field("LAM", &LookHere::LAM);
}

void LookHere::started() {
    for (auto& pair : LAM) {
        GameObject* character = pair.Character.get();
        GameObject* point = pair.LookAt.get();
        if (character && point) character->lookAt(point->position());
    }
    world().remove(object());
}

}  // namespace fd
