#pragma once
// The scene's door manager: the door the character last stood at is registered here, and the
// open-door button runs the staged walk through it. The stick goes, the character walks through
// the doorway on its walk animation with the follow camera's yaw held still, and after 1.6 s the
// controls and the camera's yaw come back; the door switches its objects at the start and the end.
#include "level_flow/game_manager.h"
#include "places/door_steps.h"
#include "platform/anim/animator.h"
#include "platform/core/reflect.h"

namespace fd {

class DoorManager : public Behaviour {
public:
    static constexpr float kWalkDelay = 0.5f;
    static constexpr float kCloseDelay = 1.6f;

    ObjectRef InsideDoorOpenButton;  // set in scenes, read by nothing: both door kinds use the other
    ObjectRef outsideDoorOpenButton;
    ObjectRef Player;
    Ref<GameManager> GM;
    ObjectRef DoorOpenPosition;
    Ref<Animator> DoorAnim;
    ObjectRef DoorCollider;

    static void describe(Schema<DoorManager>& s);

    void started() override;

    void OpenDoorProccess();
    void PlayerWalk();
    void CloseDoor();

    // A door volume while a body tagged "Player" stands in it, and when that body leaves.
    void registerDoor(GameObject& character, GameObject& door, const Ref<Animator>& leaf,
                      const ObjectRef& position);
    void leaveDoor();
    // Whether `character` is the one the player controls: the one the minimap follows.
    bool controls(const GameObject* character) const;
    // A staged walk is under way through `door` (or through the other side of its leaf).
    bool walksThrough(GameObject& door) const;

private:
    // The walk under way keeps its own door and character: walking through, the character leaves
    // the door's volume (which clears the registration) and may already stand in the next one.
    ObjectRef walker_;
    ObjectRef walkDoor_;
    Ref<Animator> walkLeaf_;
    FrozenYaw yaw_;
};

}  // namespace fd
