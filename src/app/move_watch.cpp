#include "app/move_watch.h"

#include <cmath>

#include "level_flow/game_manager.h"
#include "platform/core/world.h"

namespace fd {

GameObject* MoveWatch::steered(World& world) {
    GameManager* gm = GameManager::in(world);
    if (!gm || !gm->timerStart || gm->levelEnded() || world.time().scale == 0) return nullptr;
    GameObject* player = gm->selectedPlayer();
    GameObject* stick = gm->Joystick.get();
    if (player && player->activeInHierarchy() && stick && stick->activeInHierarchy()) return player;
    GameObject* car = gm->Car.get();
    GameObject* dashboard = gm->CarDashboard.object();
    if (car && car->activeInHierarchy() && dashboard && dashboard->activeInHierarchy() &&
        gm->CarDashboard->isEnabled())
        return car;
    return nullptr;
}

std::string MoveWatch::sample(GameObject* moving, Vec2 stick, bool driving, float seconds) {
    // A pause, a popup or a talk in between gets the player nowhere: the count waits for play.
    if (!moving) return {};
    const Vec3 at = moving->position();
    if (watched_.get() != moving || glm::distance(at, from_) > kAway) {
        watched_ = *moving;
        from_ = at;
        pushed_ = 0;
        return {};
    }
    // The car goes only with the pedal (the stick's forward push); steering alone moves nothing.
    const bool pushing = driving ? std::abs(stick.y) >= kPushed : glm::length(stick) >= kPushed;
    if (pushing) pushed_ += seconds;
    if (pushed_ < kStuckSeconds) return {};
    char where[64];
    std::snprintf(where, sizeof where, "%.1f %.1f", from_.x, from_.z);
    return moving->path() + " cannot get away from " + where + " after " +
           std::to_string(static_cast<int>(kStuckSeconds)) + " s of pushing the stick";
}

}  // namespace fd
