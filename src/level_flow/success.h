#pragma once
// The camera behind the win and fail popups: it starts where the player's camera was and circles
// the player's character (the car in level 4) while the end sequence waits. At time scale 0, with
// the popup up, it stands still. Indoors the circle passes behind walls: the camera then films
// from in front of them (camera_walls.h), its circle going on where it was.
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/bodies/physics_service.h"

namespace fd {

class Success : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 20;
    static constexpr int kCarLevel = 4;

    Ref<GameManager> GM;
    std::vector<ObjectRef> Target;  // per playable character

    static void describe(Schema<Success>& s);

    void started() override;
    void update() override;

private:
    GameObject* centre() const;

    Vec3 orbit_{0};  // the camera's place on its circle, walls or none
    CastHit hit_;
};

}  // namespace fd
