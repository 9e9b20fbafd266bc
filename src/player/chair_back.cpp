/*
 * Moves a chair along one of its own axes each frame until a timer set at start raises `stop`.
 */
#include "player/chair_back.h"

#include "platform/core/world.h"

namespace fd {

void ChairBack::describe(Schema<ChairBack>& s) {
    s.field("stop", &ChairBack::stop)
        .field("front", &ChairBack::front)
        .field("back", &ChairBack::back)
        .field("left", &ChairBack::left)
        .field("right", &ChairBack::right)
        .field("speed", &ChairBack::speed)
        .op("ChairStop", &ChairBack::ChairStop);
}

void ChairBack::started() {
    // Here `speed` is a delay in seconds, not a rate: with 0.5 the chair travels about 0.5 units
    // at kSlideSpeed 1.
    invoke<&ChairBack::ChairStop>(speed);
}

void ChairBack::ChairStop() {
    stop = true;
}

Vec3 ChairBack::slideDirection() const {
    if (right) return {1, 0, 0};
    if (left) return {-1, 0, 0};
    if (front) return {0, 0, 1};
    if (back) return {0, 0, -1};
    return Vec3(0);
}

void ChairBack::update() {
    if (stop) return;
    object().translate(slideDirection() * (kSlideSpeed * world().time().deltaTime), Space::Self);
}

}  // namespace fd
