#pragma once
// The keeper of the penalty game between kicks: it guards the side the instruction does not name,
// so a pass to the named child beats it and one to the other child is saved. It faces its dive
// (its first child, the animated body, dives along its own forward) to that side and keeps its
// figure (the body's first child) looking at the kicker. It stands still while its own animation
// controller is off, which the ball does for the length of a kick.
#include "platform/core/reflect.h"
#include "sports/foot_ball.h"

namespace fd {

class KeeperGuard : public Behaviour {
public:
    Ref<FootBall> Ball;
    // The world direction of the daughter's side of the goal (the son's is the opposite).
    Vec3 DaughterSide{0, 0, 1};

    static void describe(Schema<KeeperGuard>& s);

    void lateUpdate() override;
};

}  // namespace fd
