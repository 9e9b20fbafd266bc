// Volumes, bodies and movers on scene objects: reports reach the behaviours, objects follow bodies.
#include <gtest/gtest.h>

#include "platform/bodies/body.h"
#include "platform/bodies/character_mover.h"
#include "platform/bodies/physics_service.h"
#include "platform/bodies/volume.h"
#include "platform/core/world.h"

namespace fd {
namespace {

class ContactCounter : public Behaviour {
public:
    int enter = 0, stay = 0, exit = 0;
    std::string lastTag;
    void triggerEnter(GameObject& o) override {
        ++enter;
        lastTag = o.tag();
    }
    void triggerStay(GameObject&) override { ++stay; }
    void triggerExit(GameObject&) override { ++exit; }
};

class BodiesTest : public ::testing::Test {
protected:
    void step(int frames) {
        for (int i = 0; i < frames; ++i) world.frame(0.02f);
    }
    GameObject& floor() {
        auto& f = world.create("Floor");
        f.setPosition({0, -0.5f, 0});
        f.add<BoxVolume>()->size = {100, 1, 100};
        return f;
    }
    World world;
};

// Once each way, whether the walker has its mover alone or, as the game's players do, a trigger
// capsule of its own the mover's size as well: colliders of one object that start touching the
// zone in the same step are one report, not one per collider pair.
TEST_F(BodiesTest, ACharacterWalkingThroughAZoneIsReportedToBothSidesOnce) {
    floor();
    for (bool ownTrigger : {false, true}) {
        SCOPED_TRACE(ownTrigger ? "mover and trigger capsule" : "mover alone");
        const float x = ownTrigger ? 20.0f : 0.0f;
        auto& zone = world.create("Zone");
        zone.setPosition({x, 1, 5});
        auto* box = zone.add<BoxVolume>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        auto* zoneCounter = zone.add<ContactCounter>();
        auto& player = world.create("Player");
        player.setTag("Player");
        player.setPosition({x, 0, 0});
        auto* mover = player.add<CharacterMover>();
        if (ownTrigger) {
            auto* capsule = player.add<CapsuleVolume>();
            capsule->isTrigger = true;
            capsule->moving = true;
            capsule->radius = mover->radius;
            capsule->height = mover->height;
            capsule->center = mover->center;
        }
        auto* playerCounter = player.add<ContactCounter>();
        step(1);
        // 0.1 m per step from z = 0 to z = 10: inside the zone for about 2.7 m.
        for (int i = 0; i < 100; ++i) {
            mover->move({0, -0.01f, 0.1f});
            step(1);
        }
        EXPECT_EQ(zoneCounter->enter, 1);
        EXPECT_EQ(zoneCounter->exit, 1);
        EXPECT_EQ(zoneCounter->lastTag, "Player");
        EXPECT_GT(zoneCounter->stay, 15);
        // With a trigger capsule of its own the walker also hears the floor under it.
        if (!ownTrigger) {
            EXPECT_EQ(playerCounter->enter, 1);
            EXPECT_EQ(playerCounter->exit, 1);
        }
        EXPECT_NEAR(player.position().z, 10, 0.05);
    }
}

TEST_F(BodiesTest, DisablingAZoneEndsItsOverlapAndAPausedWorldReportsNothing) {
    auto& zone = world.create("Zone");
    auto* box = zone.add<BoxVolume>();
    box->size = {4, 4, 4};
    box->isTrigger = true;
    auto& player = world.create("Player");
    player.add<CharacterMover>();
    auto* counter = player.add<ContactCounter>();
    step(3);
    EXPECT_EQ(counter->enter, 1);
    world.time().scale = 0;
    int stays = counter->stay;
    step(10);
    EXPECT_EQ(counter->stay, stays);
    world.time().scale = 1;
    box->setEnabled(false);
    step(2);
    EXPECT_EQ(counter->exit, 1);
}

TEST_F(BodiesTest, ABodyFallsOntoTheFloorAndItsObjectFollows) {
    floor();
    auto& crate = world.create("Crate");
    crate.setPosition({0, 3, 0});
    crate.add<BoxVolume>();
    crate.add<Body>()->mass = 2;
    step(100);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

TEST_F(BodiesTest, HighDragBrakesWithinASecond) {
    struct Case {
        float drag;
        float minDistance, maxDistance;
    };
    for (Case c : {Case{0.05f, 9.f, 11.f}, Case{5.f, 0.5f, 2.5f}}) {
        World w;
        auto& ball = w.create("Ball");
        auto* body = ball.add<Body>();
        body->useGravity = false;
        body->drag = c.drag;
        w.frame(0.02f);
        body->setVelocity({10, 0, 0});
        for (int i = 0; i < 50; ++i) w.frame(0.02f);
        EXPECT_GT(ball.position().x, c.minDistance) << "drag " << c.drag;
        EXPECT_LT(ball.position().x, c.maxDistance) << "drag " << c.drag;
    }
}

TEST_F(BodiesTest, LineCastReportsTheTagOfWhatItHits) {
    auto& wall = world.create("Wall");
    wall.setTag("Wall");
    wall.setPosition({0, 1, 5});
    wall.add<BoxVolume>()->size = {10, 2, 0.2f};
    step(1);
    CastHit h = lineCast({0, 1, 0}, {0, 1, 10});
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.tag, "Wall");
    EXPECT_NEAR(h.point.z, 4.9f, 0.01f);
    EXPECT_FALSE(lineCast({0, 1, 0}, {0, 1, -10}).hit);
}

}  // namespace
}  // namespace fd
