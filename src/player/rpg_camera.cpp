/*
 * Keeps yaw in x and pitch in y, adds the drag to them in lateUpdate, and builds the camera's
 * rotation and then its position from the two. The angles are seeded from the scene's rotation in
 * created(), and the target is filled in started() if it was left empty. Because the angles are
 * the state, a rotation written to the object from elsewhere is replaced at the next lateUpdate.
 */
#include "player/rpg_camera.h"

#include <algorithm>

#include "level_flow/game_manager.h"
#include "platform/bodies/body.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "player/selected_player.h"

namespace fd {

void RPGCamera::describe(Schema<RPGCamera>& s) {
    s.field("target", &RPGCamera::target)
        .field("targetHeight", &RPGCamera::targetHeight)
        .field("targetSide", &RPGCamera::targetSide)
        .field("distance", &RPGCamera::distance)
        .field("maxDistance", &RPGCamera::maxDistance)
        .field("minDistance", &RPGCamera::minDistance)
        .field("xSpeed", &RPGCamera::xSpeed)
        .field("ySpeed", &RPGCamera::ySpeed)
        .field("yMinLimit", &RPGCamera::yMinLimit)
        .field("yMaxLimit", &RPGCamera::yMaxLimit)
        .field("zoomRate", &RPGCamera::zoomRate)
        .field("rotationDampening", &RPGCamera::rotationDampening)
        .field("x", &RPGCamera::x)
        .field("y", &RPGCamera::y);
}

// Takes off or adds one full turn at most, then applies the limits. With -10 and 70, 365 becomes 5
// and stays, while 800 becomes 440 and ends at 70. With the limits swapped, the later test wins
// and the result is max.
float RPGCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    // Written out rather than std::clamp: limits set the wrong way round must not be undefined.
    if (angle < min) angle = min;
    if (angle > max) angle = max;
    return angle;
}

void RPGCamera::created() {
    const Vec3 e = object().euler();
    x = e.y;
    y = e.x;
    if (auto* body = object().get<Body>()) body->freezeRotation = true;
}

// The level's controller hands the camera the selected character at level start; a camera set up
// with its own target keeps it.
void RPGCamera::started() {
    fillWithSelectedPlayer(world(), target);
    input_.find(world());
}

void RPGCamera::lateUpdate() {
    const Input& in = input();
    // With xSpeed 250, one unit of the axis turns the view by 5 degrees.
    x += in.axis("Mouse X") * xSpeed * kDragFactor;
    y -= in.axis("Mouse Y") * ySpeed * kDragFactor;
    y = ClampAngle(y, yMinLimit, yMaxLimit);

    const Quat r = eulerDegrees(Vec3(y, x, 0));
    GameObject& self = object();
    self.setRotation(r);
    GameObject* followed = target.get();
    // Without a target the camera still turns under drag but stays where it is.
    if (!followed) return;
    // Yaw only, so the character stays upright however far the view is pitched.
    if (input_.stick(in) != Vec2(0)) followed->setEuler(Vec3(0, x, 0));

    const Vec3 at = followed->position();
    // With the default fields and no rotation this is 0.6 to the side, 1.2 up and 4 behind the
    // target: targetSide is scaled by distance too.
    Vec3 position = at - r * Vec3(targetSide, 0, 1) * distance + Vec3(0, targetHeight, 0);
    self.setPosition(inFrontOfWalls(at + Vec3(-targetSide, targetHeight, 0), position, followed, hit));
}

}  // namespace fd
