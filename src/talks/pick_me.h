#pragma once
// A pick-up place: the player walking in starts the level's next talk on the dialogue box of the
// references object, and the place is gone.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class PickMe : public Behaviour {
public:
    ObjectRef Ref;  // the scene's references object, which carries the dialogue box
    fd::Ref<GameManager> GM;

    static void describe(Schema<PickMe>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    bool picked_ = false;
};

}  // namespace fd
