/*
 * Circles the camera around a centre about the vertical axis. started() takes the first place from
 * the camera in use; each update() turns the stored place, then sets the object in front of walls.
 */
#include "level_flow/success.h"

#include "level_flow/camera_walls.h"
#include "platform/core/world.h"

namespace fd {

void Success::describe(Schema<Success>& s) {
    s.field("GM", &Success::GM).field("Target", &Success::Target);
}

GameObject* Success::centre() const {
    if (GM->Level == kCarLevel) return GM->Car.get();
    size_t id = static_cast<size_t>(GameManager::selectedCharacter());
    return id < Target.size() ? Target[id].get() : nullptr;
}

void Success::started() {
    GameObject* camera = GM->Level == kCarLevel ? GM->cameras().drivingCamera() : GM->cameras().follow();
    if (camera) object().setPosition(camera->position());
    orbit_ = object().position();
}

void Success::update() {
    GameObject* around = centre();
    if (!around) return;
    const Vec3 point = around->position();
    const Quat turn =
        glm::angleAxis(glm::radians(kDegreesPerSecond * world().time().deltaTime), Vec3(0, 1, 0));
    // Only the offset from the centre is turned, so the turn keeps radius and height; 20 degrees a
    // second closes a circle in 18 seconds. The wall-adjusted position never feeds back into
    // orbit_.
    orbit_ = point + turn * (orbit_ - point);
    // The filmed character's own body (the car's, the player's under its target) does not count.
    const GameObject* filmed = GM->Level == kCarLevel ? around : GM->selectedPlayer();
    object().setPosition(inFrontOfWalls(point, orbit_, filmed, hit_));
    object().lookAt(point);
}

}  // namespace fd
