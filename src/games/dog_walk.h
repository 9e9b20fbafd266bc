#pragma once
// The family dog's circuit. This sits on the dog walker (its moving trigger capsule); the places
// of the circuit are trigger volumes tagged "DogWalk". Arriving at the place it was sent to, the
// dog stands, is given the next place (after the last, the first again) and runs off 2 s later.
// Places passed on the way do not count, and with no places the dog is left alone.
#include <vector>

#include "characters/nav_mesh_test.h"
#include "platform/anim/clip_player.h"
#include "platform/core/reflect.h"

namespace fd {

class DogWalk : public Behaviour {
public:
    static constexpr float kPause = 2;

    ObjectRef Dog;
    std::vector<ObjectRef> WalkPlaces;
    std::string idle = "idle";
    std::string run = "run";
    int i = 0;

    static void describe(Schema<DogWalk>& s);

    void triggerEnter(GameObject& other) override;

private:
    Routine WalkNext();
};

}  // namespace fd
