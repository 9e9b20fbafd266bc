#pragma once
// The OK button of the class schedule panel: pressed, it switches its two lists (the bag packed
// for tomorrow on, the panel off) and wins the level, once.
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class ClassScheduleOk : public Behaviour {
public:
    std::vector<ObjectRef> Enables;
    std::vector<ObjectRef> Disables;
    Ref<GameManager> GM;

    static void describe(Schema<ClassScheduleOk>& s);

    void ClassOk();
    void EnableObjects();
    void DisableObjects();

    void started() override;

private:
    GameManager& gm();
    bool done_ = false;
};

}  // namespace fd
