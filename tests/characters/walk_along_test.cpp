// Family members walking along with the player: they keep up with the character, wait when it
// stops, follow again when it goes on, and at the volume they were going to walk on to their place
// at their own pace and stay there. The car, tagged "Player" too, is not who they follow.
#include "characters/walk_along.h"

#include "walker_fixture.h"

namespace fd {
namespace {

class WalkAlongTest : public WalkerWorld {
protected:
    WalkAlongTest() {
        GameObject& controller = object("GameManager", false);
        auto* gm = controller.add<GameManager>();
        gm->Player.push_back(player);
        gm->Car = car;
        mother.agent->speed = 2;
        son.agent->speed = 2.6f;
        // The park: its volume, with the gate where the family waits at one end.
        park.setPosition({0, 0, -30});
        auto* volume = park.add<BoxVolume>();
        volume->isTrigger = true;
        volume->size = {20, 3, 10};
        volume->center = {0, 1.5f, 0};
        along = park.add<WalkAlong>();
        along->People = {mother.object, son.object};
        along->Destination = gate;
        park.setActive(false);
    }

    void walkPlayerTo(Vec3 to, float metresPerSecond = 6) {
        Vec3 from = player.position();
        float length = glm::distance(from, to);
        int n = test_support::framesIn(length / metresPerSecond);
        for (int i = 1; i <= n; ++i) {
            player.setPosition(glm::mix(from, to, static_cast<float>(i) / n));
            frames(1);
        }
    }

    GameObject& player = body("Player", "Player", {0, 0, 10});
    GameObject& car = body("Car", "Player", {5, 0, 10});
    Walker mother = walker("Mother", {-1, 0, 12}, false);
    Walker son = walker("Son", {1, 0, 12}, false);
    GameObject& park = object("Park");
    GameObject& gate = place("Gate", {0, 0, -26});
    WalkAlong* along = nullptr;
};

TEST_F(WalkAlongTest, TheyKeepUpWithTheCharacterWaitWhenItStopsAndFollowWhenItGoesOn) {
    park.setActive(true);
    frames(2);
    EXPECT_FLOAT_EQ(mother.agent->speed, 6) << "walking along they keep the character's pace";
    EXPECT_FLOAT_EQ(son.agent->speed, 6);
    walkPlayerTo({0, 0, -8});
    run(1);
    for (Walker* w : {&mother, &son}) {
        EXPECT_LT(w->distanceTo(player), WalkAlong::kRejoinDistance) << w->object->name();
        EXPECT_FALSE(w->walk->isEnabled()) << w->object->name() << " stands by the stopped character";
    }
    Vec3 stood = mother.object->position();
    walkPlayerTo({0, 0, -9});  // a step: not enough to set them off
    run(0.5f);
    EXPECT_NEAR(glm::distance(mother.object->position(), stood), 0, 1e-3f);
    walkPlayerTo({10, 0, -9});
    run(1.5f);
    for (Walker* w : {&mother, &son})
        EXPECT_LT(w->distanceTo(player), WalkAlong::kRejoinDistance) << w->object->name() << " came along";
}

TEST_F(WalkAlongTest, AtThePlaceTheyWalkOnAtTheirOwnPaceAndStayThereWhateverTheCharacterDoes) {
    park.setActive(true);
    frames(2);
    car.setPosition({0, 0, -30});  // the car driving in is not the character
    frames(3);
    EXPECT_TRUE(along->isEnabled());
    walkPlayerTo({0, 0, -12});
    walkPlayerTo({0, 0, -33});
    frames(2);
    EXPECT_FALSE(along->isEnabled());
    EXPECT_FLOAT_EQ(mother.agent->speed, 2) << "their own paces back";
    EXPECT_FLOAT_EQ(son.agent->speed, 2.6f);
    ASSERT_TRUE(runUntil([&] { return !mother.walk->isEnabled() && !son.walk->isEnabled(); }, 15));
    EXPECT_LE(mother.distanceTo(gate), NavMeshTest::kArriveDistance + 0.1f);
    EXPECT_LE(son.distanceTo(gate), NavMeshTest::kArriveDistance + 0.1f);
    walkPlayerTo({10, 0, 5});
    run(2);
    EXPECT_LE(mother.distanceTo(gate), NavMeshTest::kArriveDistance + 0.1f) << "she waits at the gate";
    EXPECT_FALSE(mother.walk->isEnabled());
}

}  // namespace
}  // namespace fd
