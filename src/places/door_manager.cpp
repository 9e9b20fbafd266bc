/*
 * Runs the staged walk through a door. registerDoor() notes where a character stands and shows the
 * button; OpenDoorProccess() copies that door into the walk's own fields, takes control away and
 * schedules PlayerWalk() and CloseDoor(), the latter giving control back and clearing the fields.
 * A set walker_ marks a walk under way and blocks a second one.
 */
#include "places/door_manager.h"

#include "places/door_passage.h"

namespace fd {

void DoorManager::describe(Schema<DoorManager>& s) {
    s.field("InsideDoorOpenButton", &DoorManager::InsideDoorOpenButton)
        .field("outsideDoorOpenButton", &DoorManager::outsideDoorOpenButton)
        .field("Player", &DoorManager::Player)
        .field("GM", &DoorManager::GM)
        .field("DoorOpenPosition", &DoorManager::DoorOpenPosition)
        .field("DoorAnim", &DoorManager::DoorAnim)
        .field("DoorCollider", &DoorManager::DoorCollider)
        .op("OpenDoorProccess", &DoorManager::OpenDoorProccess)
        .op("PlayerWalk", &DoorManager::PlayerWalk)
        .op("CloseDoor", &DoorManager::CloseDoor);
}

void DoorManager::started() {
    GM = GameManager::in(world());
}

// Repeated stay calls can bring the button back during a walk, while the character is still in the
// volume; the walker_ test in OpenDoorProccess() makes a press then do nothing.
void DoorManager::registerDoor(GameObject& character, GameObject& door, const Ref<Animator>& leaf,
                               const ObjectRef& position) {
    Player = character;
    outsideDoorOpenButton->setActive(true);
    DoorAnim = leaf;
    DoorOpenPosition = position;
    DoorCollider = door;
}

// Clearing the position is enough to make OpenDoorProccess() return. Player stays set because
// DoorVolume asks for it again from CloseDoor(), when the character may already be outside.
void DoorManager::leaveDoor() {
    outsideDoorOpenButton->setActive(false);
    DoorAnim = Ref<Animator>();
    DoorOpenPosition = ObjectRef();
}

bool DoorManager::controls(const GameObject* character) const {
    return character && GM && GM->mapTarget() == character;
}

bool DoorManager::walksThrough(GameObject& door) const {
    GameObject* walked = walkDoor_.get();
    if (!walker_ || !walked) return false;
    GameObject* part = doorSolidPart(door);
    // Both sides of one leaf resolve to the same solid part. The null test keeps two doors without
    // any solid part from matching.
    return walked == &door || (part && part == doorSolidPart(*walked));
}

void DoorManager::OpenDoorProccess() {
    GameObject* character = Player.get();
    GameObject* door = DoorCollider.get();
    GameObject* spot = DoorOpenPosition.get();
    // The button only shows at a door; a press that comes after the character left it walks nowhere.
    if (!character || !door || !spot || walker_) return;
    walker_ = character;
    walkDoor_ = door;
    walkLeaf_ = DoorAnim;
    if (GM) GM->playInterface().showStick(false);
    outsideDoorOpenButton->setActive(false);
    setDoorSolid(*door, false);
    setOnFoot(*character, false);
    // A character that was walking up to the door stands while the leaf opens; PlayerWalk() sets
    // it walking through.
    if (auto* animator = character->getInChildren<Animator>(true)) animator->setBool("walk", false);
    const Vec3 at = spot->position();
    // Only x and z come from the spot; the character keeps its own height, so a spot placed above
    // or below the floor does not lift or sink it.
    character->setPosition({at.x, character->position().y, at.z});
    character->setRotation(spot->rotation());
    yaw_.freeze(GM.get());
    if (auto* passage = door->get<DoorPassage>()) passage->EnableObjects();
    if (Animator* leaf = walkLeaf_.get()) leaf->setBool("open", true);
    // The walk starts at 0.5 s and ends at 1.6 s, which leaves about 1.1 s to get through the
    // doorway.
    invoke<&DoorManager::PlayerWalk>(kWalkDelay);
    invoke<&DoorManager::CloseDoor>(kCloseDelay);
}

void DoorManager::PlayerWalk() {
    GameObject* character = walker_.get();
    if (!character) return;
    if (auto* animator = character->getInChildren<Animator>(true)) animator->setBool("walk", true);
}

void DoorManager::CloseDoor() {
    GameObject* character = walker_.get();
    GameObject* door = walkDoor_.get();
    // Each reference is tested separately, so if the character or the door is gone by now, the
    // stick and the camera still come back.
    if (GM) GM->playInterface().showStick(true);
    if (character) endDoorWalk(*character);
    yaw_.thaw(GM.get());
    if (door) {
        setDoorSolid(*door, true);
        if (auto* passage = door->get<DoorPassage>()) passage->DisableObjects();
    }
    if (Animator* leaf = walkLeaf_.get()) leaf->setBool("open", false);
    walker_ = ObjectRef();
    walkDoor_ = ObjectRef();
    walkLeaf_ = Ref<Animator>();
}

}  // namespace fd
