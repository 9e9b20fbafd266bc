/*
 * Wins the level when an object tagged Player enters the trigger: the controls go at once, and
 * LevelComplete() follows after WinDelay seconds.
 */
#include "level_flow/level_finisher.h"

#include "platform/bodies/body.h"
#include "platform/core/world.h"

namespace fd {

void LevelFinisher::describe(Schema<LevelFinisher>& s) {
    s.field("WinDelay", &LevelFinisher::WinDelay)
        .field("GM", &LevelFinisher::GM)
        .field("CarFinish", &LevelFinisher::CarFinish);
}

void LevelFinisher::started() {
    GM = GameManager::in(world());
}

void LevelFinisher::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    if (CarFinish) {
        if (GameObject* car = GM->Car.get())
            if (auto* body = car->get<Body>()) body->setDrag(kCarBrakeDrag);
        GM->playInterface().enableDashboard(false);
    }
    GM->GuiOff();
    // Every arrival before the delay is over starts its own completion; the controller pays once.
    startRoutine(finish());
}

Routine LevelFinisher::finish() {
    co_await seconds(WinDelay);
    GM->LevelComplete();
    // Removed only after the completion has been reported, since this routine belongs to the
    // object being removed.
    world().remove(object());
}

}  // namespace fd
