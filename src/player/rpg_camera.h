#pragma once
// The follow camera of the character on foot. It orbits the character under touch drag, turns the
// character to its own heading whenever the stick is pushed (so the stick walks relative to the
// view), and stays in front of anything tagged "Wall". Yaw and pitch live in x and y for the whole
// level, so the view comes back as it was after a drive.
#include "level_flow/camera_walls.h"
#include "platform/bodies/physics_service.h"
#include "platform/core/reflect.h"
#include "player/on_foot_input.h"

namespace fd {

class RPGCamera : public Behaviour {
public:
    // How much the mouse axes turn the camera per unit, whatever the frame's length.
    static constexpr float kDragFactor = 0.02f;
    // Gap kept between the camera and a wall it was pulled in by.
    static constexpr float kWallGap = fd::kWallGap;

    ObjectRef target;
    float targetHeight = 1.2f;
    float targetSide = -0.15f;
    float distance = 4;
    float maxDistance = 6;
    float minDistance = 1;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -10;
    float yMaxLimit = 70;
    float zoomRate = 80;
    float rotationDampening = 3;
    float x = 0;
    float y = 0;
    CastHit hit;

    static void describe(Schema<RPGCamera>& s);

    static float ClampAngle(float angle, float min, float max);

    void created() override;
    void started() override;
    void lateUpdate() override;

private:
    OnFootInput input_;
};

}  // namespace fd
