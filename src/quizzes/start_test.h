#pragma once
// Where a test begins: the player walking in starts, once per level, a staged cut to the test's
// camera behind a fade, switches the listed objects off and shows the test six seconds after the
// entry.
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class StartTest : public Behaviour {
public:
    Ref<GameManager> GM;
    ObjectRef ProjectorTest;
    ObjectRef SceneCamera;
    std::vector<ObjectRef> Disables;

    static void describe(Schema<StartTest>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    Routine TestScene();
    bool started_ = false;
};

}  // namespace fd
