#pragma once
// A race opponent. It waits behind the start line until the race starts, then runs along its lane
// (the children of `Lane`, in order) at `Speed` units a second of game time, turning at each point,
// and stops at the last one, which lies over the finish line.
#include "platform/core/reflect.h"

namespace fd {

class RacerJump : public Behaviour {
public:
    static constexpr float kAnimatorSpeed = 0.8f;

    bool run = false;
    ObjectRef Lane;
    float Speed = 5;

    static void describe(Schema<RacerJump>& s);

    void RaceStarted();
    // Whether it has reached the end of its lane.
    bool finished() const { return finished_; }

    void started() override;
    void update() override;

private:
    size_t next_ = 0;
    bool finished_ = false;
};

}  // namespace fd
