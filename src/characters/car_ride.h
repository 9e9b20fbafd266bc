#pragma once
// Getting a family member into the car and out of it: the walking figure and the seated figure
// (SidePlayers) swap, so that a member is shown once, inside or outside.
#include "platform/core/reflect.h"

namespace fd {

// In: the walking figure leaves the street, its walk stopped, and the seated copy (if any) shows.
void getIn(const ObjectRef& walking, const ObjectRef& seated);
// Out: the seated copy goes and the walking figure stands at `spot`, ready to be sent walking.
void getOut(const ObjectRef& walking, const ObjectRef& seated, const GameObject* spot);

}  // namespace fd
