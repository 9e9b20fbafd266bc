// Doors: the staged walk through a door the character stands at, what each passage switches, the
// doors opening for walking characters and the travelling camera, and the automatic house door.
#include "places/door_leaf.h"
#include "places/door_manager.h"
#include "places/fridge.h"
#include "places/inside_door.h"
#include "places/main_door.h"
#include "places/outside_door.h"
#include "player/rpg_camera.h"
#include "support/level_fixture.h"

namespace fd {
namespace {

// Moves tagged bodies in and out of a door's trigger and steps time to see what opens, walks and
// switches. A Player body in the trigger gives the shared DoorManager its door and character and
// shows the button; calling "OpenDoorProccess" on the manager then runs the staged walk. That walk
// switches the door's Enables on at its start and its Disables off at its end, but only while the
// map follows a character. Walkers and the camera are handled by the door itself, without the
// manager. Tests build their doors with door(), after the constructor has set up the hero, manager
// and camera.
class Doors : public WorldFixture {
protected:
    Doors() : gm(test_support::buildLevelController(world, 0)) {
        gm.Joystick = object("Joystick");
        camera = gm.MainCamera->add<RPGCamera>();
        camera->xSpeed = 77;  // a speed of the player's own, not the usual one
        button = &object("OpenDoor", false);
        manager = object("Doors").add<DoorManager>();
        manager->outsideDoorOpenButton = *button;
        // Eight units away is well clear of a door's trigger, which reaches 1.5 from its centre.
        // The height of 0.1 differs from the spot's 2, so a test can tell whether a walk kept the
        // hero's own height.
        hero = &body("Hero", "Player", {0, 0.1f, 8});
        auto* animator = hero->add<Animator>();
        animator->parameters = {{"walk", false}};
        animator->states = {{"walk", "walk", 2.4f, 0}, {"Idle", "", 0, 0}};
        // The passages switch their sets only when the map follows a character, so without this
        // line the staged walks would leave both sets alone.
        gm.playInterface().mapFollows(hero);
        outside = &object("Outside");
        inside = &object("Inside", false);
    }

    // A door at the origin: its trigger, its solid box, the leaf and the spot in front of it.
    template <class Door>
    Door& door(const char* name, Vec3 at = Vec3(0)) {
        GameObject& o = object(name, true, at);
        auto* trigger = o.add<BoxVolume>();
        trigger->isTrigger = true;
        trigger->size = {3, 3, 3};
        trigger->center = {0, 1.5f, 0};
        solid = o.add<BoxVolume>();
        solid->size = {1, 2, 0.2f};
        GameObject& leaf = world.create("Leaf", &o);
        auto* leafAnim = leaf.add<Animator>();
        // One leaf serves every way of opening: the manager's staged walk sets "open", an outside
        // door's own opening sets "Oopen", and an inside door passed by a walker or the camera
        // sets "Iopen".
        leafAnim->parameters = {{"open", false}, {"Oopen", false}, {"Iopen", false}};
        leafAnim->states = {{"Closed", "", 0, 0}, {"HalfOpenClose", "", 0, 0}};
        GameObject& spot = world.create("Spot", &o);
        spot.setPosition(at + Vec3(0.5f, 2, 0.8f));
        // Turned by 180 degrees the spot faces down -z, so the way from its z of 0.8 leads through
        // the solid box at the origin and out at negative z.
        spot.setEuler({0, 180, 0});
        auto* d = o.add<Door>();
        // A finished passage therefore reads as inside on and outside off, for both door kinds.
        d->Enables = {*inside};
        d->Disables = {*outside};
        d->DoorAnim = leafAnim;
        d->ObjPosition = spot;
        d->DM = manager;
        return *d;
    }

    GameManager& gm;
    RPGCamera* camera = nullptr;
    GameObject* button = nullptr;
    DoorManager* manager = nullptr;
    GameObject* hero = nullptr;
    GameObject* outside = nullptr;
    GameObject* inside = nullptr;
    // Belongs to the door made last, as every door() call overwrites it.
    BoxVolume* solid = nullptr;
};

TEST_F(Doors, StagedWalkThroughEitherDoorKindSwitchesItsSetsAndGivesTheControlsBack) {
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "outside door" : "inside door");
        // The cast to the common base lets one script check both kinds; they differ only in the
        // component that door() adds.
        DoorVolume& d = kind == 0 ? static_cast<DoorVolume&>(door<OutsideDoor>("Door"))
                                  : static_cast<DoorVolume&>(door<InsideDoor>("Door"));
        // The first round ends with the sets switched and the hero beyond the door, so each round
        // puts them back before it begins.
        outside->setActive(true);
        inside->setActive(false);
        hero->setPosition({0, 0.1f, 8});
        frames(2);
        EXPECT_FALSE(button->activeSelf()) << "no button away from the door";
        // At z 1 the hero is inside the trigger, whose edge is at 1.5. The frames that follow let
        // the door notice the move.
        hero->setPosition({0, 0.1f, 1});
        frames(2);
        ASSERT_TRUE(button->activeSelf());
        EXPECT_EQ(manager->DoorCollider.get(), &d.object());

        ASSERT_TRUE(manager->call("OpenDoorProccess", CallArg()));
        // No frame runs between the call and these checks: hiding the button and joystick, freeing
        // the way, placing the hero and stopping the camera all happen within the call itself.
        EXPECT_FALSE(button->activeSelf());
        EXPECT_FALSE(gm.Joystick->activeSelf());
        EXPECT_FALSE(solid->isEnabled());
        EXPECT_NEAR(hero->position().x, 0.5f, 1e-4f);
        EXPECT_NEAR(hero->position().z, 0.8f, 1e-4f);
        EXPECT_NEAR(hero->position().y, 0.1f, 1e-4f) << "its own height kept";
        EXPECT_FLOAT_EQ(camera->xSpeed, 0);
        EXPECT_TRUE(inside->activeSelf()) << "switched on at the start";
        EXPECT_TRUE(outside->activeSelf()) << "switched off only at the end";
        EXPECT_TRUE(d.DoorAnim->getBool("open"));

        // The hero starts at z 0.8 and must be past the door's centre after one second; at 1.7
        // seconds the walk is over and everything is handed back.
        run(1.0f);
        EXPECT_LT(hero->position().z, 0.0f) << "walking through on its animation";
        run(0.7f);
        EXPECT_TRUE(gm.Joystick->activeSelf());
        EXPECT_FALSE(outside->activeSelf());
        // The walk sets the speed to 0, so the old value has to be remembered. 77 would not come
        // back if a fixed default were restored instead.
        EXPECT_FLOAT_EQ(camera->xSpeed, 77) << "the yaw speed it had before";
        EXPECT_TRUE(solid->isEnabled());
        EXPECT_FALSE(d.DoorAnim->getBool("open"));
        EXPECT_FALSE(hero->get<Animator>()->applyRootMotion);
        EXPECT_FALSE(hero->get<Animator>()->getBool("walk"));
        const float stoppedAt = hero->position().z;
        // With root motion and "walk" both off, nothing may carry the hero on after the controls
        // are back.
        run(0.5f);
        EXPECT_NEAR(hero->position().z, stoppedAt, 1e-4f);
        // The next round builds its door at the same place, and two overlapping triggers would
        // both see the hero.
        world.destroyImmediately(d.object());
        frames(1);
    }
}

TEST_F(Doors, APressWhileWalkingStandsTheCharacterUntilTheLeafHasOpened) {
    door<InsideDoor>("Door");
    frames(2);
    hero->setPosition({0, 0.1f, 1});
    frames(2);
    ASSERT_TRUE(button->activeSelf());
    // The player was walking up to the door: the on-foot animation left "walk" on.
    hero->get<Animator>()->setBool("walk", true);
    ASSERT_TRUE(manager->call("OpenDoorProccess", CallArg()));
    // Checked 0.1 s before the delay ends, when the hero must still stand on the spot. The 0.6 s
    // run after it leaves half a second of walking, enough to get from 0.8 to below 0.5.
    run(DoorManager::kWalkDelay - 0.1f);
    EXPECT_NEAR(hero->position().z, 0.8f, 1e-4f) << "standing at the door while its leaf opens";
    EXPECT_FALSE(hero->get<Animator>()->getBool("walk"));
    run(0.6f);
    EXPECT_LT(hero->position().z, 0.5f) << "walking through once the leaf is open";
}

TEST_F(Doors, AWalkerPassingDuringAStagedWalkLeavesTheDoorOpenUntilTheWalkEnds) {
    door<InsideDoor>("Door");
    GameObject& walker = body("Walker", "OtherPlayers", {3, 0, 8});
    frames(2);
    // Stepping in starts the door's own open time, which keeps running after the walker has left
    // again.
    walker.setPosition({1, 0, 0});
    frames(2);
    walker.setPosition({3, 0, 8});
    // Most of the walker's four seconds gone, the player presses the button at the same door.
    run(InsideDoor::kWalkerOpenTime - 1);
    hero->setPosition({0, 0.1f, 1});
    frames(2);
    ASSERT_TRUE(manager->call("OpenDoorProccess", CallArg()));
    // About one second of the walker's time is left at the press, so it runs out within these 1.2
    // s, while the staged walk lasts until about 1.7 s. Closing on the walker's timer alone would
    // put the solid box back in front of the hero.
    run(1.2f);
    EXPECT_FALSE(solid->isEnabled()) << "the walker's time ran out in the middle of the staged walk";
    run(0.6f);
    EXPECT_TRUE(solid->isEnabled()) << "shut again when the staged walk ends";
}

TEST_F(Doors, PassageSwitchesNothingForACharacterThePlayerDoesNotControl) {
    door<OutsideDoor>("Door");
    // The hero keeps the Player tag, so the button and the walk still work; only the switching of
    // the sets depends on who the map follows.
    gm.playInterface().mapFollows(nullptr);
    frames(2);
    hero->setPosition({0, 0.1f, 1});
    frames(2);
    ASSERT_TRUE(button->activeSelf());
    ASSERT_TRUE(manager->call("OpenDoorProccess", CallArg()));
    run(1.7f);
    EXPECT_TRUE(outside->activeSelf());
    EXPECT_FALSE(inside->activeSelf());
    EXPECT_TRUE(gm.Joystick->activeSelf()) << "the walk itself still runs";
}

TEST_F(Doors, LeavingHidesTheButtonAndAPressAfterwardsWalksNowhere) {
    door<InsideDoor>("Door");
    frames(2);
    hero->setPosition({0, 0.1f, 1});
    frames(2);
    ASSERT_TRUE(button->activeSelf());
    hero->setPosition({0, 0.1f, 8});
    frames(2);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(manager->Player.get(), hero) << "kept after leaving";
    // The call returns true although no walk starts, so its result tells nothing about a walk. As
    // the manager keeps its Player after the visit, having a Player can't be the sign that someone
    // stands at the door either.
    ASSERT_TRUE(manager->call("OpenDoorProccess", CallArg()));
    run(2);
    EXPECT_NEAR(hero->position().z, 8, 1e-4f);
    EXPECT_FALSE(inside->activeSelf());
    EXPECT_FLOAT_EQ(camera->xSpeed, 77);
}

TEST_F(Doors, OutsideDoorsOwnOpeningWalksItsPlayerOrDoesNothingWithoutOne) {
    OutsideDoor& d = door<OutsideDoor>("Door");
    // This is the door's own method, not the manager's of the same name: it walks the character in
    // the door's Player field, which is still empty here.
    ASSERT_TRUE(d.call("OpenDoorProccess", CallArg()));
    run(0.5f);
    EXPECT_FALSE(d.DoorAnim->getBool("Oopen")) << "nobody to walk through";
    EXPECT_FLOAT_EQ(camera->xSpeed, 77);
    EXPECT_TRUE(solid->isEnabled());

    d.Player = *hero;
    ASSERT_TRUE(d.call("OpenDoorProccess", CallArg()));
    EXPECT_NEAR(hero->position().y, 2, 1e-4f) << "all three coordinates of the spot";
    EXPECT_TRUE(d.DoorAnim->getBool("Oopen"));
    EXPECT_FALSE(solid->isEnabled());
    // The sets change between 0.1 and 0.3 s after the opening, far earlier than in the manager's
    // walk. By 2.1 s the leaf, the camera and the solid box are back as well.
    run(0.1f);
    EXPECT_TRUE(outside->activeSelf());
    run(0.2f);
    EXPECT_FALSE(outside->activeSelf());
    EXPECT_TRUE(inside->activeSelf());
    run(1.8f);
    EXPECT_FALSE(d.DoorAnim->getBool("Oopen"));
    EXPECT_FLOAT_EQ(camera->xSpeed, 77);
    EXPECT_TRUE(solid->isEnabled());
}

TEST_F(Doors, WalkersAndTheTravellingCameraOpenInsideDoorsForTheirTimes) {
    // An openFor of 0 means the leaf must not open at all, and enables tells whether the door's
    // Enables come on.
    struct Case {
        const char* tag;
        float openFor;
        bool enables;
    };
    const Case cases[] = {{"OtherPlayers", 4, false}, {"TCam", 3, true}, {"Untagged", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        InsideDoor& d = door<InsideDoor>("Door");
        inside->setActive(false);
        // With no followed character, the camera's case shows that its switching doesn't depend on
        // the player.
        gm.playInterface().mapFollows(nullptr);
        GameObject& comer = body("Comer", c.tag, {0, 0, 8});
        frames(2);
        comer.setPosition({0, 0, 0});
        frames(2);
        EXPECT_EQ(d.DoorAnim->getBool("Iopen"), c.openFor > 0);
        EXPECT_EQ(inside->activeSelf(), c.enables);
        if (c.openFor > 0) {
            // The two checks stand about 0.1 s either side of the closing time, so 4 s and 3 s
            // can't be mistaken for each other.
            run(c.openFor - 0.1f);
            EXPECT_TRUE(d.DoorAnim->getBool("Iopen"));
            run(0.2f);
            EXPECT_FALSE(d.DoorAnim->getBool("Iopen"));
        }
        EXPECT_FALSE(button->activeSelf()) << "the manager is not involved";
        world.destroyImmediately(comer);
        world.destroyImmediately(d.object());
    }
}

TEST_F(Doors, WalkerAtAnOutsideDoorSwingsItHalfOpenAndTheLeafFollows) {
    OutsideDoor& d = door<OutsideDoor>("Door");
    auto* leaf = d.DoorAnim->object().add<DoorLeaf>();
    GameObject& walker = body("Walker", "OtherPlayers", {0, 0, 8});
    frames(2);
    walker.setPosition({0, 0, 0});
    frames(2);
    EXPECT_EQ(d.DoorAnim->currentState(), "HalfOpenClose");
    run(0.5f);
    // Half a second in, the leaf stands at half its full angle, and it is shut again by 2.5 s.
    EXPECT_NEAR(leaf->angle(), leaf->openAngle * 0.5f, 1e-3f);
    run(2);
    EXPECT_NEAR(leaf->angle(), 0, 1e-3f);
    EXPECT_FALSE(button->activeSelf());
}

// The house door and the fridge stand open exactly as long as the character is in front of them,
// and another tag in front opens neither.
TEST_F(Doors, HouseDoorAndFridgeStandOpenExactlyWhileTheCharacterIsInFront) {
    // The two components name their opened object differently, so each case brings a function that
    // adds the component and fills the right field. The lambdas capture nothing, which lets them
    // convert to plain function pointers.
    struct Case {
        const char* kind;
        void (*attach)(GameObject& volume, GameObject& opened);
    };
    const Case cases[] = {
        {"MainDoor", [](GameObject& v, GameObject& o) { v.add<MainDoor>()->HouseDoor = o; }},
        {"Fridge", [](GameObject& v, GameObject& o) { v.add<Fridge>()->FridgeObj = o; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject& front = object("Front");
        auto* trigger = front.add<BoxVolume>();
        trigger->isTrigger = true;
        trigger->size = {3, 3, 3};
        GameObject& leaf = object("Leaf");
        auto* anim = leaf.add<Animator>();
        anim->parameters = {{"open", false}};
        c.attach(front, leaf);
        // The walker stands in front through the whole case, even after the hero has gone. The
        // closing check thus shows that the hero's leaving counts, not the volume becoming empty.
        GameObject& walker = body("Walker", "OtherPlayers", {0, 0, 0});
        frames(2);
        EXPECT_FALSE(anim->getBool("open"));
        hero->setPosition({0, 0, 0});
        frames(2);
        EXPECT_TRUE(anim->getBool("open"));
        hero->setPosition({0, 0, 8});
        frames(2);
        EXPECT_FALSE(anim->getBool("open"));
        world.remove(front);
        world.remove(leaf);
        world.remove(walker);
        frames(1);
    }
}

}  // namespace
}  // namespace fd
