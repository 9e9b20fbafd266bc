/*
 * Starts one countdown from the first update and uses `Stop` as the latch that keeps later updates
 * from starting more.
 */
#include "places/object_off.h"

#include "platform/core/world.h"

namespace fd {

void ObjectOff::describe(Schema<ObjectOff>& s) {
    s.field("DestroyObj", &ObjectOff::DestroyObj)
        .field("Off", &ObjectOff::Off)
        .field("timer", &ObjectOff::timer)
        .field("Stop", &ObjectOff::Stop)
        .op("OffDestroyOrOff", &ObjectOff::OffDestroyOrOff);
}

void ObjectOff::update() {
    if (Stop) return;
    invoke<&ObjectOff::OffDestroyOrOff>(timer);
    Stop = true;
}

void ObjectOff::OffDestroyOrOff() {
    if (DestroyObj) world().remove(object());
    if (Off) {
        object().setActive(false);
        // Releases the latch, so the first update after the object is switched on again starts a
        // new countdown.
        Stop = false;
    }
}

}  // namespace fd
