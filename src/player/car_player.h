#pragma once
// The family car's side of getting in and out. Getting in hides the interface behind a fade and,
// a second later while the screen is black, swaps the walking character for the car: car camera,
// driving controls, the level's destination marker, and the family members who ride along gone
// from the street. Getting out (at a destination volume) puts the character back beside the car
// and parks it: braked at once, held kinematic a second later so it cannot roll away.
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class CarPlayer : public Behaviour {
public:
    static constexpr float kEnterDelay = 1;
    static constexpr float kFreezeDelay = 1;
    static constexpr float kDrivingDrag = 0.05f;
    static constexpr float kParkedDrag = 5;

    ObjectRef SitPlayer;
    ObjectRef OutPosition;
    Ref<GameManager> GM;
    ObjectRef temp;
    std::vector<ObjectRef> NextParticle;
    int count = 0;

    static void describe(Schema<CarPlayer>& s);

    // The family members who ride along in a level, in the order they leave the street.
    enum class Rider { Son, Mother, Daughter };
    static std::vector<Rider> riders(int level);

    void EnterInCar();
    void EnteringInCar();
    void OutOfCar();
    void Freeze();
    void EnterInTruck();

    void started() override;

private:
    void setBody(float drag, bool kinematic);
};

}  // namespace fd
