/*
 * Switches a character, a door's solid boxes and the follow camera between normal play and a door
 * passage. The helpers act on the parts they find and skip missing ones. setOnFoot() and
 * setDoorSolid() set a state outright, while FrozenYaw remembers one, so its freeze() has to be
 * followed by thaw().
 */
#include "places/door_steps.h"

#include "platform/anim/animator.h"
#include "platform/bodies/volume.h"
#include "player/player_animation_c.h"
#include "player/player_input_controller_c.h"
#include "player/player_move.h"
#include "player/rpg_camera.h"

namespace fd {

namespace {
RPGCamera* followCamera(GameManager* gm) {
    GameObject* camera = gm ? gm->MainCamera.get() : nullptr;
    return camera ? camera->get<RPGCamera>() : nullptr;
}
}  // namespace

void setOnFoot(GameObject& character, bool on) {
    if (auto* animator = character.getInChildren<Animator>(true)) animator->applyRootMotion = !on;
    if (auto* move = character.get<PlayerMove>()) move->setEnabled(on);
    if (auto* input = character.get<PlayerInputControllerC>()) input->setEnabled(on);
    if (auto* animation = character.get<PlayerAnimationC>()) animation->setEnabled(on);
}

void endDoorWalk(GameObject& character) {
    if (auto* animator = character.getInChildren<Animator>(true)) {
        // Idle is played directly, and the bool is cleared as well so that it no longer asks for
        // the walk.
        animator->play("Idle");
        animator->setBool("walk", false);
    }
    setOnFoot(character, true);
}

namespace {
bool hasSolidBox(const GameObject& o) {
    for (const BoxVolume* volume : o.getAll<BoxVolume>())
        if (!volume->isTrigger) return true;
    return false;
}
}  // namespace

GameObject* doorSolidPart(GameObject& door) {
    if (hasSolidBox(door)) return &door;
    // A door with a volume on each side keeps its one solid leaf on the sides' shared parent.
    GameObject* parent = door.parent();
    return parent && hasSolidBox(*parent) ? parent : nullptr;
}

// Triggers are left alone, so the door's volume can go on reporting stays and exits during a
// passage.
void setDoorSolid(GameObject& door, bool on) {
    if (GameObject* part = doorSolidPart(door))
        for (BoxVolume* volume : part->getAll<BoxVolume>())
            if (!volume->isTrigger) volume->setEnabled(on);
}

void FrozenYaw::freeze(GameManager* gm) {
    RPGCamera* camera = followCamera(gm);
    // Nothing is marked frozen without a camera, so a later thaw() cannot write a speed that was
    // not saved.
    if (!camera) return;
    // A second freeze while one holds keeps the speed from before the first.
    if (!frozen_) speed_ = camera->xSpeed;
    frozen_ = true;
    camera->xSpeed = 0;
}

// One thaw ends any number of freezes: from a speed of 5, freeze, freeze, thaw gives back 5, and
// another thaw does nothing.
void FrozenYaw::thaw(GameManager* gm) {
    if (!frozen_) return;
    frozen_ = false;
    if (RPGCamera* camera = followCamera(gm)) camera->xSpeed = speed_;
}

}  // namespace fd
