// The task zone against the real controller and dialogue box: who it reacts to and how often, when
// the stick comes back, when the walkers set off, the car's brake and its driving controls, and the
// carrying pose and root motion of the entering character.
#include <gtest/gtest.h>

#include "canteen/carrying.h"
#include "characters/nav_mesh_test.h"
#include "level_flow/reference.h"
#include "platform/agents/nav_agent.h"
#include "platform/bodies/body.h"
#include "talks/talk_fixture.h"
#include "tasks/kitchen_task.h"

namespace fd {
namespace {

// Sends the player, a stranger or the car into a task zone by calling triggerEnter() directly,
// then steps time and checks what the zone has done to the dialogue box, the controls, the
// walkers, the car and the animator. The entry itself takes the stick and asks for the talk;
// EnableObjects follow after one second and LateEnableObjects after two, both counted from the
// entry. zone() has to come first in a case, because it rebuilds the world and with it the box's
// table. Talks are added after it, and objects the zone refers to are made inside its `configure`
// callback.
class KitchenTaskTest : public TalkFixture {
protected:
    // Level 2's controller and box, the box's references object marked, the player standing with
    // an animator that knows the carrying pose, and a zone that is set up by `configure` first.
    template <class F>
    KitchenTask& zone(F configure) {
        level(2);
        box->object().parent()->add<Reference>();
        player = gm->selectedPlayer();
        playerAnimation = player->add<Animator>();
        // The parameter starts out true, so the player enters with the tray in hand and putting it
        // down can be seen.
        playerAnimation->parameters = {{kCarryingTray, true}};
        playerAnimation->states = {{"Idle", ""}, {"Chop", ""}};
        // The car from level() has no body; the braking test needs one to read and set the drag.
        gm->Car->add<Body>();
        // Made inactive so that the task has its fields, including those from `configure`, before
        // it is first activated; the frame after activation lets it start up.
        GameObject& z = object("Zone", false);
        task = z.add<KitchenTask>();
        task->EnableObjects = {object("Main", false)};
        task->LateEnableObjects = {object("Late", false)};
        // Different times keep the two moments apart, so a test can look between them, at 1.1
        // seconds for example.
        task->waitTime = 1;
        task->LateWaitTime = 2;
        configure(*task);
        z.setActive(true);
        frames(1);
        return *task;
    }
    GameObject& walker(const char* name) {
        GameObject& w = object(name);
        // Switched off at first, so that walking() turns true only when something sets the
        // character off.
        w.add<NavAgent>()->setEnabled(false);
        w.add<NavMeshTest>()->setEnabled(false);
        return w;
    }
    static bool walking(const GameObject& w) { return w.get<NavMeshTest>()->isEnabled(); }
    float drag() const { return gm->Car->get<Body>()->drag; }

    KitchenTask* task = nullptr;
    GameObject* player = nullptr;
    Animator* playerAnimation = nullptr;
};

TEST_F(KitchenTaskTest, OnlyThePlayerSetsItOffAndOnlyOnceUnlessItRepeats) {
    for (bool repeats : {false, true}) {
        SCOPED_TRACE(repeats);
        KitchenTask& t = zone([&](KitchenTask& k) {
            k.Dialogue = true;
            k.Repeats = repeats;
        });
        // The second talk is there so that a zone that repeats has something to show; with one
        // talk, both kinds of zone would leave the box closed on the second entry.
        talks(2, {{line("First", "photo_mother")}, {line("Second", "photo_mother")}});
        GameObject& stranger = body("Walker", "OtherPlayers", {0, 0, 0});
        t.triggerEnter(stranger);
        EXPECT_FALSE(shown(box->DialogBox));
        EXPECT_TRUE(shown(gm->Joystick));

        t.triggerEnter(*player);
        EXPECT_EQ(text(), "First");
        box->BoxOff();
        // Runs past the late moment at two seconds, so the first entry is over before the second
        // one is tried.
        run(3);
        EXPECT_TRUE(shown(gm->Joystick));
        t.triggerEnter(*player);
        EXPECT_EQ(shown(box->DialogBox), repeats);
        EXPECT_EQ(shown(gm->Joystick), !repeats);
        // Holds in both cases: the count rises at a close, and the second talk is either still
        // open or was never started.
        EXPECT_EQ(box->TalkNumber, 1);
    }
}

TEST_F(KitchenTaskTest, TheStickComesBackAtTheLateMomentUnlessATalkHoldsIt) {
    struct Case {
        const char* what;
        bool dialogue;
        bool talkLeft;
        bool backAtLateMoment;
    };
    const Case cases[] = {
        {"no talk asked for", false, false, true},
        {"a talk under way", true, true, false},
        {"a talk asked for when the level has none left", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitchenTask& t = zone([&](KitchenTask& k) { k.Dialogue = c.dialogue; });
        // In the last case the table stays empty although a talk is asked for; no line is shown,
        // so no talk holds the stick and the late moment gives it back.
        if (c.talkLeft) talks(2, {{line("Chop the carrots", "photo_mother"), line("Done", "photo_mother")}});
        t.triggerEnter(*player);
        EXPECT_FALSE(shown(gm->Joystick));
        // The runs add up to 0.9, 1.1 and 2.1 seconds after the entry, one look on either side of
        // the first moment and one just past the second.
        run(0.9f);
        EXPECT_FALSE(shown(t.EnableObjects[0]));
        run(0.2f);
        EXPECT_TRUE(shown(t.EnableObjects[0]));
        EXPECT_FALSE(shown(t.LateEnableObjects[0]));
        run(1);
        EXPECT_TRUE(shown(t.LateEnableObjects[0]));
        EXPECT_EQ(shown(gm->Joystick), c.backAtLateMoment);
        if (c.talkLeft) {
            // The entry showed the first of two lines, so one more request reaches the last, the
            // only one from which the close ends the talk and frees the stick.
            box->LevelStatements();
            box->BoxOff();
            EXPECT_TRUE(onFoot());
        }
    }
}

TEST_F(KitchenTaskTest, WalkersSetOffAtOnceWithoutATalkAndAtItsLastLineWithOne) {
    struct Case {
        const char* what;
        bool dialogue;
        int lines;
    };
    const Case cases[] = {
        {"no talk", false, 0}, {"a talk of two lines", true, 2}, {"a talk of one line", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* son = nullptr;
        GameObject* daughter = nullptr;
        GameObject* stop = nullptr;
        // The characters are made inside the callback because zone() empties the world first;
        // pointers to objects made earlier would dangle.
        KitchenTask& t = zone([&](KitchenTask& k) {
            son = &walker("Son");
            daughter = &walker("Daughter");
            stop = &object("Stop");
            k.Dialogue = c.dialogue;
            k.WalkAfterTalk = true;
            k.WalkModels = {{*son, *stop}, {*daughter, *stop}};
        });
        std::vector<Line> lines;
        for (int i = 0; i < c.lines; ++i) lines.push_back(line("Line", "photo_son"));
        if (c.lines) talks(2, {lines});
        t.triggerEnter(*player);
        // The destination is set at the entry even when the walk itself has to wait for the talk.
        EXPECT_EQ(son->get<NavMeshTest>()->Destination.get(), stop);
        EXPECT_EQ(daughter->get<NavMeshTest>()->Destination.get(), stop);
        // Only the talk of two lines makes them wait. No talk means nothing to wait for, and a
        // single line is already the last when the entry shows it.
        const bool atOnce = c.lines != 2;
        EXPECT_EQ(walking(*son), atOnce);
        EXPECT_EQ(walking(*daughter), atOnce);
        if (!atOnce) {
            box->LevelStatements();
            EXPECT_TRUE(walking(*son));
            EXPECT_TRUE(walking(*daughter));
        }
    }
}

TEST_F(KitchenTaskTest, FromTheCarItBrakesForTwoSecondsAndGivesTheDrivingControlsBack) {
    for (bool talk : {false, true}) {
        SCOPED_TRACE(talk);
        KitchenTask& t = zone([&](KitchenTask& k) {
            k.OnCar = true;
            k.Dialogue = talk;
        });
        if (talk) talks(2, {{line("The PIN is {atmPin}", "photo_mother")}});
        // zone() leaves the character in control, so the switch to the car has to come after it.
        gm->CarControls();
        // A drag of its own, so that the check at the end tells the old value put back from one
        // merely reset to zero.
        gm->Car->get<Body>()->setDrag(0.05f);
        // level() gave the car the player's tag, so the zone accepts it as it would the character
        // on foot.
        t.triggerEnter(*gm->Car.get());
        // Looks at 0.9, 1.1 and 3.1 seconds: the brake comes on after the one-second wait, with a
        // drag of 6, and is off again two seconds later. Until then the car keeps its driving
        // controls, even with a talk already open.
        run(0.9f);
        EXPECT_NEAR(drag(), 0.05f, 1e-4);
        EXPECT_TRUE(gm->CarDashboard->isEnabled());
        run(0.2f);
        EXPECT_NEAR(drag(), 6, 1e-4);
        EXPECT_FALSE(gm->CarDashboard->isEnabled());
        run(2);
        EXPECT_NEAR(drag(), 0.05f, 1e-4);
        // A talk held in the car keeps them until it closes; then they are the car's again.
        EXPECT_EQ(gm->CarDashboard->isEnabled(), !talk);
        EXPECT_FALSE(shown(gm->Joystick));
        if (talk) {
            // The talk has one line, so it can be closed straight away.
            box->BoxOff();
            EXPECT_TRUE(driving());
        }
    }
}

TEST_F(KitchenTaskTest, TheEnteringPlayerPutsTheTrayDownAndPlaysTheTaskWithRootMotionUntilTheLateMoment) {
    KitchenTask& t = zone([&](KitchenTask& k) { k.TaskAnim = "Chop"; });
    EXPECT_TRUE(carryingTray(player));
    t.triggerEnter(*player);
    EXPECT_FALSE(carryingTray(player));
    EXPECT_EQ(playerAnimation->currentState(), "Chop");
    EXPECT_TRUE(playerAnimation->applyRootMotion);
    // At 1.9 seconds the task still moves the character through root motion; at 2.1 the late
    // moment has passed and ordinary movement applies again.
    run(1.9f);
    EXPECT_TRUE(playerAnimation->applyRootMotion);
    run(0.2f);
    EXPECT_FALSE(playerAnimation->applyRootMotion);
}

}  // namespace
}  // namespace fd
