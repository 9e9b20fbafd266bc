/*
 * Start schedules one delayed call that switches the object off; CloseThisObject is also a
 * registered op, so it can be triggered separately.
 */
#include "places/close_object.h"

namespace fd {

void CloseObject::describe(Schema<CloseObject>& s) {
    s.field("CloseinGivenTime", &CloseObject::CloseinGivenTime)
        .op("CloseThisObject", &CloseObject::CloseThisObject);
}

void CloseObject::started() {
    invoke<&CloseObject::CloseThisObject>(static_cast<float>(CloseinGivenTime));
}

void CloseObject::CloseThisObject() {
    object().setActive(false);
}

}  // namespace fd
