#include "level_flow/success.h"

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
}

void Success::update() {
    GameObject* around = centre();
    if (!around) return;
    Vec3 point = around->position();
    object().lookAt(point);
    object().rotateAround(point, Vec3(0, 1, 0), kDegreesPerSecond * world().time().deltaTime);
}

}  // namespace fd
