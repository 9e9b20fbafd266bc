#pragma once
// A seat: chairs, benches and beds that a character sits down on by walking into this volume. Only
// bodies tagged `SitterTag` sit here. The seat waits a second, pulls its chair back (another
// second), puts the character on `SittingPosition` in the seated state named by `anim`, switches
// its two lists, and a second later may finish the level. A player seat (`PlayerSit`) takes the
// controls away first, is used once and may finish the level; other seats stay and seat everyone
// who comes, each arrival starting its own seating, which acts on whoever arrived last.
//
// A walker sent to a seat stops 3 units short of its destination with its walker still on until
// then, so the scene sends it to a point it reaches inside this volume.
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class SitHere : public Behaviour {
public:
    static constexpr float kStepWait = 1;

    std::string anim;
    ObjectRef temp;
    ObjectRef Chair;
    std::string SitterTag;
    ObjectRef Player;
    bool PlayerSit = false;
    ObjectRef SittingPosition;
    Ref<GameManager> GM;
    bool levelFinish = false;
    std::vector<ObjectRef> Enables;
    std::vector<ObjectRef> Disables;

    static void describe(Schema<SitHere>& s);

    void EnableObjects();
    void DisableObjects();

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    Routine sitting();
};

}  // namespace fd
