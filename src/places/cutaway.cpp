/*
 * Stay calls hide the listed objects and an exit shows them again.
 */
#include "places/cutaway.h"

namespace fd {

void Cutaway::describe(Schema<Cutaway>& s) {
    s.field("Hides", &Cutaway::Hides).field("Tag", &Cutaway::Tag);
}

void Cutaway::show(bool shown) {
    // Stay calls repeat, so only objects in the wrong state are switched; unset entries are
    // skipped.
    for (ObjectRef& o : Hides)
        if (o && o->activeSelf() != shown) o->setActive(shown);
}

void Cutaway::triggerStay(GameObject& other) {
    if (other.compareTag(Tag)) show(false);
}

void Cutaway::triggerExit(GameObject& other) {
    if (other.compareTag(Tag)) show(true);
}

}  // namespace fd
