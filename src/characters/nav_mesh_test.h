#pragma once
// A walker: steers the navigation agent on its object towards `Destination` every frame, so a
// destination that moves is followed, shows the walk while it is farther than kArriveDistance, and
// on arrival switches off its agent and itself until someone sends it again (set `Destination`,
// enable the agent and this). `KeepGoing` walkers keep their agent running at the destination and
// walk again as soon as it moves away; a `dog` only steers (its own behaviour runs its clips and
// its stops). `temp` and `GM` are set in the scenes but not read.
#include "level_flow/game_manager.h"
#include "platform/agents/nav_agent.h"
#include "platform/anim/animator.h"
#include "platform/core/reflect.h"

namespace fd {

class NavMeshTest : public Behaviour {
public:
    static constexpr float kArriveDistance = 3;

    Ref<NavAgent> agent;
    ObjectRef Destination;
    float distance = 0;
    ObjectRef temp;
    Ref<GameManager> GM;
    bool dog = false;
    bool KeepGoing = false;

    static void describe(Schema<NavMeshTest>& s);

    void started() override;
    void update() override;

private:
    Ref<Animator> animator_;
};

// Gives a standing walker the place to walk to; it keeps standing until it is started.
void setWalkerDestination(GameObject& person, const ObjectRef& destination);
// Sets a walker off towards its destination: its navigation agent and its walker on.
void startWalker(GameObject& person);

}  // namespace fd
