#pragma once
// A timeline of bound calls at set times after its object becomes active: how scenes bind
// operations to "animation events". Each activation of the object plays the timeline from the start;
// deactivation stops it.
#include <vector>

#include "platform/core/bound_call.h"
#include "platform/core/component.h"

namespace fd {

class AnimationEvents : public Component {
public:
    struct Event {
        float Time = 0;
        BoundCall Call;
        static void describe(Schema<Event>& s) { s.field("Time", &Event::Time).field("Call", &Event::Call); }
    };
    std::vector<Event> Events;

    static void describe(Schema<AnimationEvents>& s) { s.field("Events", &AnimationEvents::Events); }
    void enabled() override;

private:
    Routine play();
};

}  // namespace fd
