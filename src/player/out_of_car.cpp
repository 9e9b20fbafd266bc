#include "player/out_of_car.h"

#include "platform/core/world.h"
#include "player/car_player.h"

namespace fd {

void OutOfCar::describe(Schema<OutOfCar>& s) {
    s.field("GM", &OutOfCar::GM).field("Next", &OutOfCar::Next);
}

void OutOfCar::started() {
    GM = GameManager::in(world());
}

void OutOfCar::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    // The volume lives on until the end of the frame; later reports of the same frame are late.
    if (object().removalPending()) return;
    world().remove(object());
    if (GameObject* next = Next.get()) next->setActive(true);
    if (auto* car = GM->Car->get<CarPlayer>()) car->OutOfCar();
}

}  // namespace fd
