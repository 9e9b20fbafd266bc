#pragma once
// The steps both a door's own opening and the door manager's staged walk take with the character
// and the door: the character handed to its walk animation and back, the door's solid part, and
// the follow camera's yaw held still and given back.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

// Off: root motion moves the character and its on-foot behaviours stop. On: the reverse.
void setOnFoot(GameObject& character, bool on);
// The end of a walk through a door: the character stands still and is the player's again.
void endDoorWalk(GameObject& character);
// The door object's solid box (the volume that is not its trigger), switched for a passage; a door
// without one of its own switches its parent's (the leaf shared by the volumes on both sides).
void setDoorSolid(GameObject& door, bool on);
// The object whose solid box setDoorSolid() switches for this door: the door's own, or the parent
// shared with the door's other side; null when neither has one.
GameObject* doorSolidPart(GameObject& door);

// Holds the follow camera's yaw still for a passage and gives back the speed it had before.
class FrozenYaw {
public:
    void freeze(GameManager* gm);
    void thaw(GameManager* gm);

private:
    float speed_ = 0;
    bool frozen_ = false;
};

}  // namespace fd
