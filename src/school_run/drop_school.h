#pragma once
// A car stop where chosen family members get out: the car driving in is braked for a second, then
// each member flagged here leaves the car (the seated figure goes, the walking one stands at its
// get-out point) and walks to `Destination`, a second after the one before. Then the level's next
// marker shows and the stop is gone. Only the car stops here.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class DropSchool : public Behaviour {
public:
    static constexpr float kBrakeDrag = 5;
    static constexpr float kRideDrag = 0.05f;
    static constexpr float kStep = 1;  // seconds between the braking and each member walking off

    ObjectRef temp;  // the car that stopped here
    ObjectRef nextParticle;
    ObjectRef Destination;
    Ref<GameManager> GM;
    ObjectRef FatherPositionOut;
    ObjectRef SonPositionOut;
    ObjectRef DaghterPositionOut;
    ObjectRef MotherPositionOut;
    bool SonOut = false;
    bool DaughterOut = false;
    bool FatherOut = false;
    bool MotherOut = false;

    static void describe(Schema<DropSchool>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    Routine DropKids();
    Routine getOff(ObjectRef walking, ObjectRef seated, ObjectRef spot);

    bool entered_ = false;
};

}  // namespace fd
