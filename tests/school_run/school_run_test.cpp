// The car stops against the real controller: only the car stops, how long it is braked and its
// controls hidden, who swaps from the street into the car and out again, and when each one who
// gets out sets off.
#include <gtest/gtest.h>

#include "characters/nav_mesh_test.h"
#include "level_flow/side_players.h"
#include "platform/agents/nav_agent.h"
#include "platform/bodies/body.h"
#include "school_run/drop_school.h"
#include "school_run/pick_kids.h"
#include "talks/talk_fixture.h"

namespace fd {
namespace {

class SchoolRunTest : public TalkFixture {
protected:
    // Level 1's controller with the family on the street (the children beside the car), their
    // seated copies in the car, and the car braked by nobody yet.
    void family() {
        level(1);
        GameObject& refs = *box->object().parent();
        gm->References = refs;
        seats = refs.add<SidePlayers>();
        struct Member {
            ObjectRef GameManager::*walking;
            ObjectRef SidePlayers::*seated;
            const char* name;
        };
        const Member members[] = {{&GameManager::Son, &SidePlayers::CarSon, "Son"},
                                  {&GameManager::Daughter, &SidePlayers::CarDaughter, "Daughter"},
                                  {&GameManager::Father, &SidePlayers::CarFather, "Father"},
                                  {&GameManager::Mother, &SidePlayers::CarMother, "Mother"}};
        for (const Member& m : members) {
            GameObject& w = object(m.name);
            w.add<NavAgent>()->setEnabled(false);
            w.add<NavMeshTest>()->setEnabled(false);
            gm->*m.walking = w;
            seats->*m.seated = world.create(std::string("Seated") + m.name, gm->Car.get(), false);
        }
        gm->Car->add<Body>()->setDrag(0.05f);
        // the children wait at the roadside beside the car
        gm->Son->setPosition(gm->Car->position() + Vec3(-1, 0, -3));
        gm->Daughter->setPosition(gm->Car->position() + Vec3(1, 0, -3));
        frames(1);
    }
    float drag() const { return gm->Car->get<Body>()->drag; }
    static bool walking(const ObjectRef& w) { return w->get<NavMeshTest>()->isEnabled(); }

    SidePlayers* seats = nullptr;
};

TEST_F(SchoolRunTest, TheChildrenGetInBehindTheFadeWhileTheCarStandsThreeSeconds) {
    family();
    GameObject& stop = object("PickUp", false);
    stop.add<BoxVolume>()->isTrigger = true;
    auto* pick = stop.add<PickKids>();
    // Read through its own handle at the end: the stop removes itself, and its fields with it.
    ObjectRef next = object("DropOff", false);
    pick->Next = next;
    stop.setActive(true);
    frames(1);
    gm->CarControls();
    // The player on foot carries the car's tag, and walkers pass by: neither is the car.
    GameObject& onFoot = body("OnFoot", "Player", {0, 0, 0});
    pick->triggerEnter(onFoot);
    pick->triggerEnter(body("Walker", "OtherPlayers", {0, 0, 0}));
    run(0.5f);
    EXPECT_NEAR(drag(), 0.05f, 1e-4);
    EXPECT_TRUE(gm->CarDashboard->isEnabled());

    pick->triggerEnter(*gm->Car.get());
    pick->triggerEnter(*gm->Car.get());  // a second report of the same step
    frames(1);
    EXPECT_NEAR(drag(), 5, 1e-4);
    EXPECT_FALSE(gm->CarDashboard->isEnabled());
    EXPECT_FALSE(stop.get<BoxVolume>()->isEnabled());
    run(2.8f);
    EXPECT_FALSE(gm->CarDashboard->isEnabled());
    EXPECT_TRUE(gm->Son->activeSelf());
    run(0.3f);
    EXPECT_NEAR(drag(), 0.05f, 1e-4);
    EXPECT_TRUE(gm->CarDashboard->isEnabled());
    EXPECT_FALSE(gm->Son->activeSelf());
    EXPECT_FALSE(gm->Daughter->activeSelf());
    EXPECT_TRUE(seats->CarSon->activeSelf());
    EXPECT_TRUE(seats->CarDaughter->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    frames(1);
    EXPECT_FALSE(exists("/PickUp"));
}

TEST_F(SchoolRunTest, AChildStillOnItsWayToTheStopIsWaitedForUpToTwentySeconds) {
    // The daughter is already at the car; the son is still 30 m back along the street. Either he
    // walks up (within 6 m of the car) 4.5 s after the car's entry, and the fade starts then, or he is
    // held up and gets in after the longest wait.
    struct Case {
        const char* what;
        bool walksUp;
        float fadeAfter;  // seconds from the car's entry to the fade's start
    };
    const Case cases[] = {{"he walks up", true, 4.5f}, {"he is held up", false, PickKids::kLongestWait}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        family();
        const Vec3 car = gm->Car->position();
        gm->Daughter->setPosition(car + Vec3(2, 0, 3));
        gm->Son->setPosition(car + Vec3(-30, 0, 0));
        GameObject& stop = object("PickUp", false);
        stop.add<BoxVolume>()->isTrigger = true;
        auto* pick = stop.add<PickKids>();
        stop.setActive(true);
        frames(1);
        gm->CarControls();
        pick->triggerEnter(*gm->Car.get());
        run(4.5f);
        if (c.walksUp) gm->Son->setPosition(car + Vec3(-5.5f, 0, 0));
        run(c.fadeAfter - 4.5f + PickKids::kFadeCover - 0.3f);
        EXPECT_TRUE(gm->Son->activeSelf());
        EXPECT_TRUE(gm->Daughter->activeSelf());
        EXPECT_FALSE(gm->CarDashboard->isEnabled());
        EXPECT_NEAR(drag(), 5, 1e-4);
        run(0.6f);
        EXPECT_FALSE(gm->Son->activeSelf());
        EXPECT_FALSE(gm->Daughter->activeSelf());
        EXPECT_TRUE(seats->CarSon->activeSelf());
        EXPECT_TRUE(gm->CarDashboard->isEnabled());
        frames(1);
        EXPECT_FALSE(exists("/PickUp"));
    }
}

TEST_F(SchoolRunTest, WhoGetsOutStandsAtTheirPointAndWalksOffASecondAfterTheOneBefore) {
    struct Case {
        const char* what;
        bool son, daughter, father, mother;
    };
    const Case cases[] = {
        {"the children at school", true, true, false, false},
        {"the parents at the park", false, false, true, true},
        {"nobody", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        family();
        for (const ObjectRef* seated :
             {&seats->CarSon, &seats->CarDaughter, &seats->CarFather, &seats->CarMother})
            (*seated)->setActive(true);
        for (const ObjectRef* w : {&gm->Son, &gm->Daughter, &gm->Father, &gm->Mother}) (*w)->setActive(false);
        GameObject& stop = object("DropOff", false);
        stop.add<BoxVolume>()->isTrigger = true;
        auto* drop = stop.add<DropSchool>();
        drop->SonOut = c.son;
        drop->DaughterOut = c.daughter;
        drop->FatherOut = c.father;
        drop->MotherOut = c.mother;
        drop->SonPositionOut = object("SonOut", true, {1, 0, 5});
        drop->DaghterPositionOut = object("DaughterOut", true, {2, 0, 5});
        drop->FatherPositionOut = object("FatherOut", true, {3, 0, 5});
        drop->MotherPositionOut = object("MotherOut", true, {4, 0, 5});
        const ObjectRef door = object("Door");
        drop->Destination = door;
        ObjectRef parking = object("Parking", false);
        drop->nextParticle = parking;
        stop.setActive(true);
        frames(1);

        struct Member {
            bool out;
            ObjectRef walking, seated, spot;
        };
        const Member members[] = {{c.son, gm->Son, seats->CarSon, drop->SonPositionOut},
                                  {c.daughter, gm->Daughter, seats->CarDaughter, drop->DaghterPositionOut},
                                  {c.father, gm->Father, seats->CarFather, drop->FatherPositionOut},
                                  {c.mother, gm->Mother, seats->CarMother, drop->MotherPositionOut}};
        drop->triggerEnter(body("OnFoot", "Player", {0, 0, 0}));
        frames(1);
        EXPECT_NEAR(drag(), 0.05f, 1e-4);
        drop->triggerEnter(*gm->Car.get());
        EXPECT_NEAR(drag(), 5, 1e-4);
        run(1.05f);
        EXPECT_NEAR(drag(), 0.05f, 1e-4);

        for (const Member& m : members) {
            if (!m.out) continue;
            SCOPED_TRACE(m.walking->name());
            // Out of the car, once, standing at its point and given the door, not yet walking.
            EXPECT_TRUE(m.walking->activeSelf());
            EXPECT_FALSE(m.seated->activeSelf());
            EXPECT_EQ(m.walking->position(), m.spot->position());
            EXPECT_EQ(m.walking->get<NavMeshTest>()->Destination.get(), door.get());
            EXPECT_FALSE(walking(m.walking));
            run(1);
            EXPECT_TRUE(walking(m.walking));
            EXPECT_TRUE(m.walking->get<NavAgent>()->isEnabled());
        }
        for (const Member& m : members)
            if (!m.out) {
                EXPECT_FALSE(m.walking->activeSelf());
                EXPECT_TRUE(m.seated->activeSelf());
            }
        frames(2);
        EXPECT_TRUE(parking->activeSelf());
        EXPECT_FALSE(exists("/DropOff"));
    }
}

}  // namespace
}  // namespace fd
