/*
 * Drives a simulated car with scripted pedals and steering and checks how it moves, rolls and
 * stops. The fixture lays a flat slab whose top is at y = 0, adds a chassis and lets it settle for
 * a second, so its tests start with the car already on its springs. From there drive() hands the
 * controls to the car, steps the world and records the worst tilt, and the tests read speed, wheel
 * poses and position back. The tests without the fixture cover a parked car, a controller that
 * outlives its world, and the conversion of axes to pedals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "platform/physics/physics_world.h"
#include "platform/vehicle/raycast_car.h"

namespace fd {
namespace {

constexpr OwnerId kCar = 42;

// A car facing +Z on a large flat ground.
class VehicleTest : public ::testing::Test {
protected:
    VehicleTest() {
        world.addVolume({.shape = {.halfExtents = {500, 0.5f, 500}}, .position = {0, -0.5f, 0}});
        chassis = world.addBody(chassisBodyDef({0, 0.2f, 0}, kCar));
        car = std::make_unique<RaycastCar>(world, chassis);
        drive({}, 1.0f);  // settle on the springs
    }

    // Rounds the time to the nearest whole number of fixed steps, so drive({}, kFixedStep)
    // computes int(1.5) and takes exactly one. The controls stay set after it returns. upright is
    // a minimum over the whole test, settling included, so a tilt the car recovers from still
    // counts.
    void drive(const VehicleControls& controls, float seconds) {
        car->setControls(controls);
        for (int i = 0; i < static_cast<int>(seconds / kFixedStep + 0.5f); ++i) {
            world.step();
            upright = std::min(upright, (world.rotation(chassis) * glm::vec3(0, 1, 0)).y);
        }
    }

    // Yaw in radians from the chassis' forward axis: 0 along +Z, growing toward +X, with a jump
    // between pi and -pi when the car faces -Z. Differences of two headings must be wrapped.
    float heading() const {
        glm::vec3 f = world.rotation(chassis) * glm::vec3(0, 0, 1);
        return std::atan2(f.x, f.z);
    }

    PhysicsWorld world;
    PhysicsId chassis;
    // Declared after world, so it is destroyed before the world it was built on.
    std::unique_ptr<RaycastCar> car;
    float upright = 1.0f;  // lowest up.y seen: 1 is level, 0 on its side
};

TEST_F(VehicleTest, RestsOnItsWheelsWithoutCreeping) {
    ASSERT_TRUE(car->valid());
    for (int i = 0; i < RaycastCar::kWheelCount; ++i) EXPECT_TRUE(car->wheelOnGround(i)) << i;
    glm::vec3 start = world.position(chassis);
    drive({}, 3.0f);
    EXPECT_LT(glm::length(world.position(chassis) - start), 0.05f);
    EXPECT_GT(upright, 0.99f);
}

TEST_F(VehicleTest, AcceleratesForwardToItsTopSpeed) {
    drive({.accelerate = 1}, 3.0f);
    float early = car->forwardSpeed();
    EXPECT_GT(early, 7.0f);
    drive({.accelerate = 1}, 12.0f);
    EXPECT_GT(car->forwardSpeed(), 15.0f);
    EXPECT_LT(car->forwardSpeed(), 20.0f);
    EXPECT_GT(world.position(chassis).z, 150.0f);
    EXPECT_NEAR(world.position(chassis).x, 0.0f, 1.0f) << "drives straight";
    EXPECT_GT(upright, 0.95f);
}

TEST_F(VehicleTest, BrakePedalStopsThenReverses) {
    drive({.accelerate = 1}, 4.0f);
    drive({.brake = 1}, 3.0f);
    EXPECT_LT(car->forwardSpeed(), 0.0f) << "stopped and started reversing";
    // The same pedal held on: the car must settle at a reverse speed of about 5, far below its
    // forward top speed.
    drive({.brake = 1}, 5.0f);
    EXPECT_NEAR(car->forwardSpeed(), -5.0f, 1.0f);
}

TEST_F(VehicleTest, TurnsTowardTheSteeredSideInAboutEightMetres) {
    struct Case {
        VehicleControls controls;
        float side;  // sign of the x the car ends up on
    };
    const Case cases[] = {{{.accelerate = 0.3f, .right = 1}, 1.0f}, {{.accelerate = 0.3f, .left = 1}, -1.0f}};
    for (const Case& c : cases) {
        // Both cases share one car, so the second must start from the same pose and at rest.
        // glm::quat takes w first, which makes (1, 0, 0, 0) the identity, facing +Z. upright is
        // not reset and covers both turns.
        world.setPosition(chassis, {0, 0.2f, 0});
        world.setRotation(chassis, glm::quat(1, 0, 0, 0));
        world.setVelocity(chassis, {0, 0, 0});
        world.setAngularVelocity(chassis, {0, 0, 0});
        drive({}, 1.0f);
        // Slow speed: measure the radius from speed over yaw rate once the turn is steady.
        drive(c.controls, 4.0f);
        float before = heading();
        drive(c.controls, 0.5f);
        // The remainder brings the difference into -pi..pi: a heading going from 3.1 to -3.1
        // differs by -6.2, which wraps to about 0.08, the small turn really made. Dividing by the
        // 0.5 s between the readings gives radians per second.
        float yawRate = std::remainder(heading() - before, 2.0f * 3.14159265f) / 0.5f;
        float speed = car->forwardSpeed();
        ASSERT_GT(speed, 1.0f);
        // On a circle, speed = radius * yaw rate, so 4 m/s at 0.5 rad/s means 8 m.
        float radius = speed / std::abs(yawRate);
        EXPECT_NEAR(radius, 8.0f, 1.5f);
        EXPECT_GT(world.position(chassis).x * c.side, 1.0f);
        EXPECT_GT(upright, 0.95f);
    }
}

TEST_F(VehicleTest, WheelPosesSitOnTheSpringsSteerAndRoll) {
    const VehicleDef def;
    for (int i = 0; i < RaycastCar::kWheelCount; ++i) {
        std::optional<WheelPose> pose = car->wheelPose(i);
        ASSERT_TRUE(pose) << i;
        EXPECT_FLOAT_EQ(pose->hub.x, i % 2 == 0 ? -def.halfTrack : def.halfTrack) << "left wheels first";
        EXPECT_FLOAT_EQ(pose->hub.z, i < 2 ? def.frontAxle : def.rearAxle);
        EXPECT_LT(pose->hub.y, def.connectionHeight - 0.1f) << "hangs below its mount";
        // The tyre touches the ground, the hub a radius above it, and stays there while the car
        // stands (the springs do not bounce on a large flat slab).
        for (int frame = 0; frame < 20; ++frame) {
            // The hub is given in the chassis' own frame, so it is rotated and moved into the
            // world. With the ground at y = 0, its world height is directly its distance from the
            // ground.
            float hubHeight = (world.position(chassis) + world.rotation(chassis) * car->wheelPose(i)->hub).y;
            ASSERT_NEAR(hubHeight, def.wheelRadius, 0.005f) << "wheel " << i << ", frame " << frame;
            drive({}, kFixedStep);
        }
    }
    float rolled = car->wheelPose(2)->spin;
    float startZ = world.position(chassis).z;
    drive({.accelerate = 0.4f, .right = 1}, 1.5f);
    // Horizontal straight-line distance from (0, startZ): both points use the same y, and x is
    // taken as 0 at the start. The car is turning, so this chord is a little shorter than the
    // path, which the 15% tolerance has to allow for.
    float travelled = glm::length(world.position(chassis) - glm::vec3(0, world.position(chassis).y, startZ));
    // A wheel that does not slip turns by distance / radius radians; spin is in degrees. Rolling
    // two radii would be 2 rad, about 115 degrees.
    float expected = glm::degrees(travelled / def.wheelRadius);
    EXPECT_NEAR(car->wheelPose(2)->spin - rolled, expected, expected * 0.15f) << "rolls without slipping";
    EXPECT_GT(car->wheelPose(0)->steering, 5.0f) << "front wheels steer right";
    EXPECT_FLOAT_EQ(car->wheelPose(0)->steering, car->wheelPose(1)->steering);
    EXPECT_EQ(car->wheelPose(3)->steering, 0.0f) << "rear wheels do not steer";
    drive({.brake = 1}, 4.0f);  // stops, then reverses
    // Read after the car has begun to reverse, since forward rolling while braking would still add
    // to spin. Spin is a running total here, not an angle wrapped to one turn.
    float reversing = car->wheelPose(2)->spin;
    drive({.brake = 1}, 1.0f);
    EXPECT_LT(car->wheelPose(2)->spin, reversing - 90.0f) << "rolls back while reversing";
    EXPECT_FALSE(car->wheelPose(4)) << "no fifth wheel";
}

TEST(VehicleParkedTest, ACarNeverDrivenHasNoWheelPoses) {
    PhysicsWorld world;
    world.addVolume({.shape = {.halfExtents = {50, 0.5f, 50}}, .position = {0, -0.5f, 0}});
    BodyDef def = chassisBodyDef({0, 0.2f, 0}, kCar);
    // Set before the body is added, so the chassis is kinematic from the first step.
    def.kinematic = true;
    PhysicsId chassis = world.addBody(def);
    RaycastCar car(world, chassis);
    for (int i = 0; i < 30; ++i) world.step();
    EXPECT_FALSE(car.wheelPose(0)) << "a parked chassis is never stepped, so its springs are unknown";
}

TEST_F(VehicleTest, HardTurnAtSpeedDoesNotRollOver) {
    drive({.accelerate = 1}, 6.0f);
    drive({.accelerate = 1, .right = 1}, 4.0f);
    drive({.accelerate = 1, .left = 1}, 2.0f);
    // An up.y of 0.8 is a lean of about 37 degrees. Because upright is the minimum, a car that
    // tips far and falls back on its wheels fails too.
    EXPECT_GT(upright, 0.8f);
}

TEST_F(VehicleTest, DisabledCarHasNoEngineAndHoldsItsBrakes) {
    drive({.accelerate = 1}, 3.0f);
    car->setEnabled(false);
    drive({.accelerate = 1}, 3.0f);
    EXPECT_NEAR(car->forwardSpeed(), 0.0f, 0.05f);
    glm::vec3 held = world.position(chassis);
    // Throttle and steering together must not move the stopped car either.
    drive({.accelerate = 1, .right = 1}, 2.0f);
    EXPECT_LT(glm::length(world.position(chassis) - held), 0.05f);
    car->setEnabled(true);
    drive({.accelerate = 1}, 1.0f);
    EXPECT_GT(car->forwardSpeed(), 2.0f);
}

TEST_F(VehicleTest, ChassisDragAndKinematicFlagActOnTheCar) {
    drive({.accelerate = 1}, 4.0f);
    world.setDrag(chassis, 5.0f);
    drive({}, 1.5f);
    EXPECT_LT(car->forwardSpeed(), 1.0f) << "drag 5 brakes the car";

    world.setKinematic(chassis, true);
    glm::vec3 parked = world.position(chassis);
    drive({.accelerate = 1}, 2.0f);
    EXPECT_EQ(world.position(chassis), parked);
    world.setKinematic(chassis, false);
    // The drag has to go back down as well as the kinematic flag, or the drive that follows would
    // still be braked by the 5 set above.
    world.setDrag(chassis, 0.05f);
    drive({.accelerate = 1}, 2.0f);
    EXPECT_GT(car->forwardSpeed(), 4.0f) << "released and driven again";
}

TEST_F(VehicleTest, TriggersReportTheChassisOwner) {
    world.addVolume(
        {.shape = {.halfExtents = {5, 2, 1}}, .trigger = true, .position = {0, 1, 20}, .owner = 7});
    int entered = 0;
    car->setControls({.accelerate = 1});
    // Steps the world directly because the events have to be looked at after each step, which
    // drive() does not do. The zone spans z 19 to 21, and 300 steps bound the wait if the car
    // never gets there.
    for (int i = 0; i < 300 && entered == 0; ++i) {
        world.step();
        for (const TriggerEvent& e : world.triggerEvents()) {
            if (e.phase == ContactPhase::Enter && e.triggerOwner == 7 && e.otherOwner == kCar) ++entered;
        }
    }
    EXPECT_EQ(entered, 1);
    // The wheels roll on the ground through the zone, not on the zone.
    float rideHeight = world.position(chassis).y;
    drive({.accelerate = 1}, 1.0f);
    EXPECT_NEAR(world.position(chassis).y, rideHeight, 0.05f);
    EXPECT_GT(upright, 0.98f);
}

TEST_F(VehicleTest, RemovedChassisLeavesAHarmlessController) {
    world.remove(chassis);
    EXPECT_FALSE(car->valid());
    drive({.accelerate = 1}, 0.5f);
    EXPECT_EQ(car->forwardSpeed(), 0.0f);
    EXPECT_FALSE(car->wheelOnGround(0));
}

TEST(VehicleLifetime, ControllerOutlivingItsWorldIsHarmless) {
    auto world = std::make_unique<PhysicsWorld>();
    PhysicsId chassis = world->addBody(chassisBodyDef());
    RaycastCar car(*world, chassis);
    // The world goes first while the controller is still in scope, so both valid() and the
    // controller's destructor run without it.
    world.reset();
    EXPECT_FALSE(car.valid());
}

TEST(VehicleControlsTest, AxesSplitIntoPedalsAndClamp) {
    struct Case {
        float throttle, steer;
        float accelerate, brake, steering;
    };
    // Each row is throttle and steer, then the expected accelerate, brake and steering. A throttle
    // of -0.5 becomes brake 0.5 with no acceleration, and {3, 2} is cut to 1 and 1.
    const Case cases[] = {
        {1, 0, 1, 0, 0}, {-0.5f, 0, 0, 0.5f, 0}, {0, -1, 0, 0, -1}, {3, 2, 1, 0, 1}, {0, 0.25f, 0, 0, 0.25f},
    };
    for (const Case& c : cases) {
        VehicleControls v = VehicleControls::fromAxes(c.throttle, c.steer);
        EXPECT_FLOAT_EQ(v.accelerate, c.accelerate);
        EXPECT_FLOAT_EQ(v.brake, c.brake);
        EXPECT_FLOAT_EQ(v.steering(), c.steering);
    }
}

}  // namespace
}  // namespace fd
