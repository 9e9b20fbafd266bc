#pragma once
// The player characters carry a tray while one bool parameter of their animation controller is
// set. The tray zones and the food menu both set it under this one name, so picking a tray up and
// being served a meal are the same carrying pose, and a zone that puts the tray away clears both.
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace fd {

inline constexpr const char* kCarryingTray = "tray";

inline void setCarryingTray(GameObject* character, bool carrying) {
    if (!character) return;
    if (auto* animator = character->get<Animator>()) animator->setBool(kCarryingTray, carrying);
}

inline bool carryingTray(const GameObject* character) {
    if (!character) return false;
    const auto* animator = character->get<Animator>();
    return animator && animator->getBool(kCarryingTray);
}

}  // namespace fd
