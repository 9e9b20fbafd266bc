// Objects that switch themselves off or go away on a timer, the button's toggle and its spot, the volume that
// takes walking characters away and the minimap markers switched when a level starts.
#include "places/button_spot.h"
#include "places/close_object.h"
#include "places/cutaway.h"
#include "places/hide_me.h"
#include "places/map_marker_on_off.h"
#include "places/object_off.h"
#include "places/on_off.h"
#include "platform/ui/minimap.h"
#include "support/level_fixture.h"
#include "support/world_fixture.h"

namespace fd {
namespace {

// Runs the small switching components through tables of cases: each case builds its objects, lets
// time pass or moves a tagged body through a trigger, checks the active flags and clears its
// objects away for the next. Timers are checked shortly before and shortly after they are due, so
// both an early and a late switch show up. Volumes are checked before a body enters and while it
// is inside, and those that undo their effect also after it has left.
class Switches : public WorldFixture {
protected:
    // A lamp's spot 2 units wide at the origin; its button, hidden, is returned.
    GameObject& lampSpot() {
        // The volume covers -1 to 1 in x and z and 0 to 2 in height, so a body at the origin is
        // inside and one at z 6 is well outside.
        GameObject& spot = object("LampSpot", true, {0, 1, 0});
        auto* volume = spot.add<BoxVolume>();
        volume->isTrigger = true;
        volume->size = {2, 2, 2};
        GameObject& button = object("LampButton", false);
        spot.add<ButtonSpot>()->Button = button;
        return button;
    }
};

TEST_F(Switches, TimedHintSwitchesOffOnceCountingFromItsFirstStart) {
    struct Case {
        int seconds;
        float activatedAt;  // the hint is switched on this long after the scene starts
    };
    // The second case switches the hint on two seconds late: counted from the scene's start it
    // would close after one second, not three. With zero seconds it is already off at the first
    // check.
    const Case cases[] = {{3, 0}, {3, 2}, {0, 0}};
    for (const Case& c : cases) {
        GameObject& hint = object("Hint", false);
        hint.add<CloseObject>()->CloseinGivenTime = c.seconds;
        run(c.activatedAt);
        hint.setActive(true);
        frames(1);
        run(c.seconds - 0.1f);
        EXPECT_EQ(hint.activeSelf(), c.seconds > 0) << c.seconds << " s from " << c.activatedAt;
        run(0.2f);
        EXPECT_FALSE(hint.activeSelf()) << c.seconds << " s from " << c.activatedAt;
        // The countdown is used up by the first activation, unlike ObjectOff's, so waiting two
        // seconds past the full time must leave the hint on.
        hint.setActive(true);
        run(c.seconds + 2.0f);
        EXPECT_TRUE(hint.activeSelf()) << "switched on again it stays on";
        world.destroyImmediately(hint);
    }
}

TEST_F(Switches, ObjectOffRemovesOrSwitchesOffAfterItsTimer) {
    struct Case {
        // The last three fields tell what is left once the timer has run out; the two active and
        // Stop values are not looked at when the object is gone.
        bool destroy, off;
        bool existsAfter, activeAfter, stopAfter;
    };
    const Case cases[] = {
        {true, true, false, false, false},  // removed: the switch-off in the same step changes nothing
        {true, false, false, false, false},
        {false, true, true, false, false},
        {false, false, true, true, true},  // scheduled once, and nothing happens
    };
    for (const Case& c : cases) {
        GameObject& o = object("Timed");
        auto* off = o.add<ObjectOff>();
        off->DestroyObj = c.destroy;
        off->Off = c.off;
        off->timer = 1.5f;
        frames(1);
        // Stop is true from the scheduling on, and the switch-off clears it. With neither flag set
        // nothing clears it, which is why the last case still expects true.
        EXPECT_TRUE(off->Stop) << "scheduled on its first active frame";
        run(1.4f);
        EXPECT_TRUE(o.activeSelf());
        run(0.2f);
        EXPECT_EQ(exists("/Timed"), c.existsAfter) << c.destroy << c.off;
        // A removed object takes its component with it, so neither o nor off may be touched past
        // this point.
        if (!c.existsAfter) continue;
        EXPECT_EQ(o.activeSelf(), c.activeAfter) << c.destroy << c.off;
        EXPECT_EQ(off->Stop, c.stopAfter) << c.destroy << c.off;
        run(5);
        EXPECT_EQ(o.activeSelf(), c.activeAfter) << "nothing more happens";
        world.destroyImmediately(o);
    }
}

TEST_F(Switches, ObjectOffCountsAgainFromEveryActivation) {
    GameObject& o = object("Timed");
    auto* off = o.add<ObjectOff>();
    off->Off = true;
    off->timer = 1;
    frames(1);
    run(1.1f);
    ASSERT_FALSE(o.activeSelf());
    run(3);
    o.setActive(true);
    // The earlier three seconds spent switched off must not count: the object lasts 0.9 s after
    // the activation and is gone by 1.1 s.
    run(0.9f);
    EXPECT_TRUE(o.activeSelf()) << "a new countdown from the activation";
    run(0.2f);
    EXPECT_FALSE(o.activeSelf());

    // Switched off by someone else before its time: the switch-off still comes while it is off,
    // so the next activation counts again instead of waiting for nothing.
    o.setActive(true);
    run(0.5f);
    o.setActive(false);
    // Half a second had passed before the switch-off, so this second carries the count past its
    // due time of 1 s while the object is inactive. Stop must be cleared then, or the next
    // activation would not schedule anything.
    run(1);
    EXPECT_FALSE(off->Stop);
    o.setActive(true);
    run(0.9f);
    EXPECT_TRUE(o.activeSelf());
    run(0.2f);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(Switches, ToggleButtonFlipsTheObjectsOwnSwitch) {
    struct Case {
        bool parentOn, startOn;
        int presses;
        bool endOn;
    };
    // The result is the start value flipped once per press, whatever the parent does. For the lamp
    // that is on under a switched-off room, a toggle going by effective activity would take it for
    // off and leave it on.
    const Case cases[] = {
        {true, false, 1, true},  {true, true, 1, false},  {true, false, 2, false},
        {true, true, 2, true},   {false, true, 1, false},  // its own switch, though a parent is off
        {false, false, 1, true},
    };
    for (const Case& c : cases) {
        GameObject& room = object("Room", c.parentOn);
        GameObject& lamp = world.create("Lamp", &room, c.startOn);
        GameObject& button = object("Button");
        auto* toggle = button.add<OnOff>();
        toggle->ObjectUsed = lamp;
        for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(toggle->call("KroOnOff", CallArg()));
        EXPECT_EQ(lamp.activeSelf(), c.endOn) << c.parentOn << c.startOn << " x" << c.presses;
        world.destroyImmediately(room);
        world.destroyImmediately(button);
    }
}

TEST_F(Switches, ButtonSpotShowsItsButtonOnlyWhileATaggedBodyStandsIn) {
    GameObject& button = lampSpot();
    struct Case {
        const char* tag;
        bool shown;
    };
    const Case cases[] = {{"Player", true}, {"OtherPlayers", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        // Each body starts outside, so its way in and out are both real crossings of the volume's
        // edge.
        GameObject& b = body("Comer", c.tag, {0, 0, 6});
        frames(2);
        EXPECT_FALSE(button.activeSelf()) << c.tag << ": not before it comes in";
        b.setPosition({0, 0, 0});
        frames(3);
        EXPECT_EQ(button.activeSelf(), c.shown) << c.tag;
        b.setPosition({0, 0, 6});
        frames(3);
        EXPECT_FALSE(button.activeSelf()) << c.tag << ": gone once it walks out";
        world.destroyImmediately(b);
    }
}

TEST_F(Switches, ButtonSpotShowsItsButtonOnlyWhileThePlayerHasTheStickInHand) {
    GameManager& gm = test_support::buildLevelController(
        world, 12, test_support::LevelControllerSetup().withPlayInterface());
    // The eye-blink case switches this object on and off, so it has to exist before the cases run.
    gm.EyeCutScene = object("EyeCutScene", false);
    PlayInterface& play = gm.playInterface();
    GameObject& button = lampSpot();
    // The hero stands inside from the start and never moves. The button must therefore follow the
    // stick alone, without waiting for a body to enter or leave.
    body("Hero", "Player", {0, 0, 0});
    frames(3);
    ASSERT_TRUE(button.activeSelf()) << "shown while the player stands in with the stick";

    // Each case pairs a way of losing the stick with the step that undoes it, so the next case
    // starts from the same state.
    struct Case {
        const char* what;
        void (*takeAway)(GameManager&);
        void (*giveBack)(GameManager&);
    };
    const Case cases[] = {
        {"a panel takes the stick", [](GameManager& g) { g.playInterface().showStick(false); },
         [](GameManager& g) { g.playInterface().showStick(true); }},
        {"the play interface hidden around the stick (a level's end)",
         [](GameManager& g) { g.playInterface().hide(); }, [](GameManager& g) { g.playInterface().show(); }},
        {"an eye-blink over the screen", [](GameManager& g) { g.EyeCutScene->setActive(true); },
         [](GameManager& g) { g.EyeCutScene->setActive(false); }},
    };
    for (const Case& c : cases) {
        c.takeAway(gm);
        frames(2);
        EXPECT_FALSE(button.activeSelf()) << c.what;
        c.giveBack(gm);
        frames(2);
        EXPECT_TRUE(button.activeSelf()) << c.what << ": back with the stick";
    }
    // Confirms that the cases have left the stick in the player's hand.
    EXPECT_TRUE(play.stickInHand());
}

TEST_F(Switches, CutawayLiftsTheRoofOnlyWhileATaggedBodyIsInside) {
    GameObject& house = object("House", true, {0, 1, 0});
    auto* volume = house.add<BoxVolume>();
    volume->isTrigger = true;
    volume->size = {4, 2, 4};
    GameObject& roof = object("Roof", true);
    GameObject& chimney = object("Chimney", true);
    // The empty entry sits between the two objects on purpose: the chimney is reached only if the
    // list goes on past it.
    house.add<Cutaway>()->Hides = {roof, ObjectRef(), chimney};
    struct Case {
        const char* tag;
        bool lifted;
    };
    const Case cases[] = {{"Player", true}, {"OtherPlayers", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        GameObject& b = body("Comer", c.tag, {0, 0, 8});
        frames(2);
        EXPECT_TRUE(roof.activeSelf()) << c.tag << ": on before anyone comes in";
        // Off the centre but inside, since the volume reaches 2 units each way in x and z.
        b.setPosition({1, 0, 1});
        frames(3);
        EXPECT_EQ(roof.activeSelf(), !c.lifted) << c.tag;
        EXPECT_EQ(chimney.activeSelf(), !c.lifted)
            << c.tag << ": every listed object; an empty entry is skipped";
        b.setPosition({0, 0, 8});
        frames(3);
        EXPECT_TRUE(roof.activeSelf()) << c.tag << ": back once it has left";
        world.destroyImmediately(b);
    }
}

TEST_F(Switches, HidingVolumeTakesOnlyWalkingCharactersAway) {
    GameObject& door = object("SchoolDoor", true, {0, 1, 0});
    auto* volume = door.add<BoxVolume>();
    volume->isTrigger = true;
    volume->size = {2, 2, 2};
    door.add<HideMe>();
    struct Case {
        const char* tag;
        bool hidden;
    };
    // The volume acts on the body that comes in, not on an object of its own, and the tag alone
    // decides: teachers and the player pass through unchanged.
    const Case cases[] = {
        {"OtherPlayers", true}, {"Player", false}, {"Teachers", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        GameObject& b = body("Comer", c.tag, {0, 0, 6});
        frames(2);
        b.setPosition({0, 0, 0});
        frames(3);
        EXPECT_EQ(b.activeSelf(), !c.hidden) << c.tag;
        world.destroyImmediately(b);
    }
}

TEST_F(Switches, LevelStartShowsThenHidesMarkersLeavingTheirObjectsAlone) {
    // Shown or hidden is the marker's own enabled flag, separate from the object's active flag.
    // The return type is written out because the lambda would otherwise deduce a copy instead of a
    // reference.
    auto marked = [&](const char* name, bool shown, bool active = true) -> GameObject& {
        GameObject& o = object(name, active);
        o.add<MinimapMarker>()->setEnabled(shown);
        return o;
    };
    GameObject& car = marked("Car", true);
    GameObject& table = marked("Table", false);
    GameObject& both = marked("Both", false);
    GameObject& asleep = marked("Asleep", false, false);
    GameObject& plain = object("Plain");
    GameObject& level = object("Level", false);
    auto* markers = level.add<MapMarkerOnOff>();
    // Besides the plain cases the list holds an empty entry and an object without a marker,
    // neither of which may stop the rest. "Both" is in the two lists, so its end state shows their
    // order: enabled first, then disabled.
    markers->Enables = {table, both, ObjectRef(), plain, asleep};
    markers->Disables = {car, both};
    frames(2);
    EXPECT_TRUE(car.get<MinimapMarker>()->isEnabled()) << "nothing before the start";
    level.setActive(true);
    // One frame after the level's activation both lists have been worked through.
    frames(1);
    EXPECT_FALSE(car.get<MinimapMarker>()->isEnabled());
    EXPECT_TRUE(table.get<MinimapMarker>()->isEnabled());
    EXPECT_FALSE(both.get<MinimapMarker>()->isEnabled()) << "hidden after it was shown";
    EXPECT_TRUE(asleep.get<MinimapMarker>()->isEnabled()) << "an inactive object's marker too";
    // Enabling the marker must not wake the object that carries it.
    EXPECT_FALSE(asleep.activeSelf());
    EXPECT_TRUE(car.activeSelf());
    EXPECT_TRUE(plain.activeSelf());
}

}  // namespace
}  // namespace fd
