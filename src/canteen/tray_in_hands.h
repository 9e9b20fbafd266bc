#pragma once
// What a carrying character holds: this object stays in front of the selected character's chest
// and shows `Held` (the tray and whatever was bought onto it) exactly while the character's
// carrying pose is set. One object serves both characters, since only the selected one plays.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class TrayInHands : public Behaviour {
public:
    ObjectRef Held;
    float Reach = 0.45f;   // in front of the character, along its forward axis
    float Height = 1.05f;  // above its feet
    Ref<GameManager> GM;

    static void describe(Schema<TrayInHands>& s);

    void started() override;
    void lateUpdate() override;
};

}  // namespace fd
