/*
 * Plays a one-time reveal, using a stored preference to remember it.
 */
#include "player/first_car_entry.h"

#include "level_flow/prefs_keys.h"
#include "platform/runtime/services.h"

namespace fd {

void FirstCarEntry::describe(Schema<FirstCarEntry>& s) {
    s.field("Reveal", &FirstCarEntry::Reveal);
}

void FirstCarEntry::started() {
    if (prefs().getInt(keys::kCarTutorial) == keys::kMarkedValue) return;
    // Marked before Reveal is checked, so an empty one counts as shown too.
    prefs().setInt(keys::kCarTutorial, keys::kMarkedValue);
    if (GameObject* reveal = Reveal.get()) reveal->setActive(true);
}

}  // namespace fd
