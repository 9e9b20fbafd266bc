/*
 * Flips `ObjectUsed` according to its own active flag; with no object set, a press does nothing.
 */
#include "places/on_off.h"

namespace fd {

void OnOff::describe(Schema<OnOff>& s) {
    s.field("ObjectUsed", &OnOff::ObjectUsed).op("KroOnOff", &OnOff::KroOnOff);
}

void OnOff::KroOnOff() {
    if (GameObject* used = ObjectUsed.get()) used->setActive(!used->activeSelf());
}

}  // namespace fd
