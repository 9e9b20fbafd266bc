#pragma once
// Family members who walk along with the player. While this object is on, each of `People` heads
// for the character being played at `speed` (the character's walking pace, so they keep up),
// stops a few steps short of it like any walker, and sets off again once the character is
// `kRejoinDistance` away. When the character walks into this object's trigger volume (the place
// they were all going), the members are sent on to `Destination` at their own pace to wait there,
// and the walk along is over for good. The car, tagged "Player" too while driven, is not followed.
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class WalkAlong : public Behaviour {
public:
    // Farther than a walker's arrival distance, so a step or a turn of the player does not start
    // the members shuffling after it.
    static constexpr float kRejoinDistance = 5;

    std::vector<ObjectRef> People;
    ObjectRef Destination;
    float speed = 6;
    Ref<GameManager> GM;

    static void describe(Schema<WalkAlong>& s);

    void enabled() override;
    void update() override;
    void triggerEnter(GameObject& other) override;

private:
    struct Member {
        ObjectRef person;
        float ownSpeed = 0;
    };
    std::vector<Member> members_;
    bool arrived_ = false;
};

}  // namespace fd
