#pragma once
// A spot where a button of the world can be reached (the lamp's switch by the bed): while a body
// with the spot's tag stands in its volume the button shows, and it goes when that body walks out.
// It belongs with the stick: a panel, a finish or a level's end that takes the stick out of the
// player's hand takes the button away too, and gives it back with the stick.
#include <string>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class ButtonSpot : public Behaviour {
public:
    ObjectRef Button;
    std::string Tag = "Player";

    static void describe(Schema<ButtonSpot>& s);

    void started() override;
    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;

private:
    Ref<GameManager> gm_;
};

}  // namespace fd
