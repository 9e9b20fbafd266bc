#pragma once
// A hand-over place: when a teacher walks into this volume, the waiting `Person` is given
// `NextDestination` at once and sets off two seconds later. Every teacher who comes repeats it; a
// start while the person is already walking changes nothing.
#include "platform/core/reflect.h"

namespace fd {

class AssignDestinations : public Behaviour {
public:
    static constexpr float kStartDelay = 2;

    ObjectRef NextDestination;
    ObjectRef Person;

    static void describe(Schema<AssignDestinations>& s);

    void StartWalk();

    void triggerEnter(GameObject& other) override;
};

}  // namespace fd
