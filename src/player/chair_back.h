#pragma once
// A chair that slides back when its seat is taken: the seat enables this (it sits disabled in the
// scene), and from then on the chair moves along its own axes at 1 unit per second for `speed`
// seconds, then stays where it ended. The first of `right`, `left`, `front`, `back` that is set
// gives the direction; with none set the chair stands still.
#include "platform/core/reflect.h"

namespace fd {

class ChairBack : public Behaviour {
public:
    static constexpr float kSlideSpeed = 1;

    bool stop = false;
    bool front = false;
    bool back = false;
    bool left = false;
    bool right = false;
    float speed = 0;

    static void describe(Schema<ChairBack>& s);

    void ChairStop();
    // The unit direction of the slide in the chair's own axes; zero when none is set.
    Vec3 slideDirection() const;

    void started() override;
    void update() override;
};

}  // namespace fd
