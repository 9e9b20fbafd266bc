#pragma once
// What both door kinds share, on the door's trigger volume: the character registers the door with
// the scene's door manager while it stands in the volume, and a passage by the character the
// player controls switches the door's objects on (`Enables`) and off (`Disables`). A door switches
// the same objects whichever side the character comes from.
#include <vector>

#include "level_flow/game_manager.h"
#include "places/door_manager.h"
#include "places/door_passage.h"
#include "platform/anim/animator.h"
#include "platform/core/reflect.h"

namespace fd {

class DoorVolume : public Behaviour, public DoorPassage {
public:
    std::vector<ObjectRef> Enables;
    std::vector<ObjectRef> Disables;
    Ref<Animator> DoorAnim;
    ObjectRef ObjPosition;
    ObjectRef Player;
    Ref<GameManager> GM;
    Ref<DoorManager> DM;

    void started() override;
    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;

    void EnableObjects() override;
    void DisableObjects() override;
    // Every `Enables` object on, whoever passes (a camera travelling through the rooms).
    void JustEnableDisables();

protected:
    template <class T>
    static void describeShared(Schema<T>& s) {
        s.field("Enables", &T::Enables)
            .field("Disables", &T::Disables)
            .field("DoorAnim", &T::DoorAnim)
            .field("ObjPosition", &T::ObjPosition)
            .field("Player", &T::Player)
            .field("GM", &T::GM);
    }

private:
    bool passing() const;
};

}  // namespace fd
