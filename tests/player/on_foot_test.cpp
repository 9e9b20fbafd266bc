// The character on foot: walking relative to its heading, jumping while the button is held, the
// sprint's start and stop conditions and the walk animation that follows the stick.
#include <glm/geometric.hpp>

#include "player_fixture.h"

namespace fd {
namespace {

using OnFoot = PlayerFixture;

// Each case measures one second of walking by a fresh character, so the distance covered can be
// compared directly with a speed in units a second.
TEST_F(OnFoot, StickWalksAtSpeedAlongTheHeadingUnnormalisedOnTheDiagonal) {
    struct Case {
        float h, v, heading;
        Vec3 direction;  // expected world direction of travel
        float factor;    // times speed
    };
    // The stick is not scaled back to length 1: (1, 1) has length 1.41421, so at speed 6 the
    // diagonal covers about 8.49 units in the second. Heading 90 turns forward from +Z to +X.
    const Case cases[] = {
        {0, 1, 0, {0, 0, 1}, 1},  {0, -1, 0, {0, 0, -1}, 1},
        {1, 0, 0, {1, 0, 0}, 1},  {1, 1, 0, glm::normalize(Vec3(1, 0, 1)), 1.41421f},
        {0, 1, 90, {1, 0, 0}, 1}, {0, 0.5f, 0, {0, 0, 1}, 0.5f},
    };
    for (const Case& c : cases) {
        GameObject& p = character();
        p.setEuler({0, c.heading, 0});
        frames(10);  // settle on the ground
        script.holdAxis("Horizontal", c.h);
        script.holdAxis("Vertical", c.v);
        frames(2);
        const Vec3 start = p.position();
        run(1);
        const Vec3 travelled = flat(p.position() - start);
        EXPECT_NEAR(glm::length(travelled), move->speed * c.factor, 0.15f) << c.h << " " << c.v;
        EXPECT_GT(glm::dot(glm::normalize(travelled), c.direction), 0.99f) << c.h << " " << c.v;
        EXPECT_NEAR(p.position().y, 0, 0.05f) << "stays on the ground";
        script.releaseAll();
        // The next case creates its character on the same spot, so this one has to be gone first;
        // character() then points move and the other component fields at the new objects.
        world.destroyImmediately(p);
    }
}

TEST_F(OnFoot, HeldJumpJumpsAgainOnEveryGroundedFrame) {
    GameObject& p = character();
    frames(10);
    script.holdButton("Jump");
    int takeOffs = 0, groundedFramesInARow = 0, mostInARow = 0;
    bool wasGrounded = true;
    float highest = 0;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        const bool grounded = p.get<CharacterMover>()->isGrounded();
        // Going from grounded to airborne counts as a take-off, and the first jump counts too
        // because wasGrounded starts true after the settling frames.
        if (wasGrounded && !grounded) ++takeOffs;
        // A landing frame makes this 1 and the next jump puts it back to 0; a 2 would mean a frame
        // spent on the ground with the button held.
        groundedFramesInARow = grounded ? groundedFramesInARow + 1 : 0;
        if (i > 0) mostInARow = std::max(mostInARow, groundedFramesInARow);
        highest = std::max(highest, p.position().y);
        wasGrounded = grounded;
    }
    // 8 up against 20 down: 0.8 s in the air, so three seconds hold three or four jumps.
    EXPECT_GE(takeOffs, 3);
    EXPECT_LE(mostInARow, 1) << "no grounded frame passes without a new jump";
    // Take-off speed squared over twice the gravity: 64 / 40 = 1.6 units, with 0.2 allowed for
    // stepping in frames.
    EXPECT_NEAR(highest, 8.0f * 8.0f / (2 * 20), 0.2f);
}

TEST_F(OnFoot, SprintStartsAndStopsOnlyUnderItsConditions) {
    enum Step { Stick, PressSprint, HoldSprint, ReleaseSprint, TapFire, HoldShift, ReleaseShift, Air };
    struct Action {
        Step step;
        float value = 0;
    };
    struct Case {
        const char* what;
        std::vector<Action> actions;
        bool sprinting;
    };
    // The sprint starts on the press, with the stick strictly past 0.9 and the character on the
    // ground; pushing the stick further while the button is already held does not start it. Once
    // going it has a much lower limit, so 0.5 keeps it and 0.01 ends it.
    const Case cases[] = {
        {"stick past 0.9 then held", {{Stick, 1}, {HoldSprint}}, true},
        {"a tap is let go the next frame", {{Stick, 1}, {PressSprint}}, false},
        {"held from exactly 0.9", {{Stick, 0.9f}, {HoldSprint}}, false},
        {"held from below 0.9", {{Stick, 0.5f}, {HoldSprint}}, false},
        {"held before the stick got past 0.9", {{Stick, 0.5f}, {HoldSprint}, {Stick, 1}}, false},
        {"held from the air", {{Air}, {Stick, 1}, {HoldSprint}}, false},
        {"stick falls to 0.5 during the sprint", {{Stick, 1}, {HoldSprint}, {Stick, 0.5f}}, true},
        {"stick falls below 0.02 with the button held", {{Stick, 1}, {HoldSprint}, {Stick, 0.01f}}, false},
        {"button let go", {{Stick, 1}, {HoldSprint}, {ReleaseSprint}}, false},
        {"fire pressed", {{Stick, 1}, {HoldSprint}, {TapFire}}, false},
        {"left shift released", {{Stick, 1}, {HoldShift}, {HoldSprint}, {ReleaseShift}}, false},
        {"left shift only held", {{Stick, 1}, {HoldShift}, {HoldSprint}}, true},
    };
    for (const Case& c : cases) {
        GameObject& p = character();
        frames(10);
        for (const Action& a : c.actions) {
            switch (a.step) {
                case Stick:
                    script.holdAxis("Vertical", a.value);
                    break;
                case PressSprint:
                    script.tapButton("Sprint");
                    break;
                case HoldSprint:
                    script.holdButton("Sprint");
                    break;
                case ReleaseSprint:
                    script.releaseButton("Sprint");
                    break;
                case TapFire:
                    script.tapButton("Fire1");
                    break;
                case HoldShift:
                    script.holdKey(Key::LeftShift);
                    break;
                case ReleaseShift:
                    script.releaseKey(Key::LeftShift);
                    break;
                case Air:
                    // From 30 units up the fall takes about 1.7 s at a gravity of 20, far longer
                    // than the nine frames of this case, so the press still comes in the air.
                    p.setPosition({0, 30, 0});
                    break;
            }
            // Three frames let a step take full effect before the next: a tap is over by then, and
            // the speed, which lags the flag by a frame, has caught up.
            frames(3);
        }
        EXPECT_EQ(sprint->sprint, c.sprinting) << c.what;
        EXPECT_EQ(move->speed, c.sprinting ? sprint->sprintSpeed : sprint->walkSpeed) << c.what;
        script.releaseAll();
        world.destroyImmediately(p);
    }
}

TEST_F(OnFoot, SprintRaisesTheWalkingSpeedFromTheNextFrame) {
    character();
    frames(10);
    script.holdAxis("Vertical", 1);
    frames(1);
    script.holdButton("Sprint");
    frames(1);
    EXPECT_TRUE(sprint->sprint);
    // The flag goes up in the frame of the press, but the speed is still the walking 6 until the
    // frame after.
    EXPECT_EQ(move->speed, 6);
    frames(1);
    EXPECT_EQ(move->speed, 12);
}

TEST_F(OnFoot, WalkAnimationFollowsTheForwardStick) {
    struct Case {
        float v;
        bool sprinting;
        bool walk;
        float playback;
    };
    // Sprinting plays the walk state at 1.5 and leaves run unset; backwards also counts as
    // walking, while 0.005 is too small to.
    const Case cases[] = {
        {0, false, false, 1}, {0.5f, false, true, 1}, {-0.5f, false, true, 1},
        {1, false, true, 1},  {1, true, true, 1.5f},  {0.005f, false, false, 1},
    };
    for (const Case& c : cases) {
        GameObject& p = character();
        frames(10);
        script.holdAxis("Vertical", c.v);
        if (c.sprinting) script.holdButton("Sprint");
        frames(3);
        // Without a sprint under way the playback check below would say nothing about sprinting,
        // so the test ends here.
        ASSERT_EQ(sprint->sprint, c.sprinting) << c.v;
        EXPECT_EQ(animator->getBool("walk"), c.walk) << c.v;
        EXPECT_FALSE(animator->getBool("run")) << c.v;
        EXPECT_EQ(animator->speed, c.playback) << c.v;
        EXPECT_EQ(animator->currentState(), c.walk ? "walk" : "Idle") << c.v;
        script.releaseAll();
        world.destroyImmediately(p);
    }
}

TEST_F(OnFoot, FrozenGameLeavesTheAnimationAlone) {
    character();
    frames(10);
    script.holdAxis("Vertical", 1);
    frames(2);
    ASSERT_TRUE(animator->getBool("walk"));
    world.time().scale = 0;
    // The stick is let go while the time scale is 0: frames still pass, yet walk stays set until
    // time runs again.
    script.holdAxis("Vertical", 0);
    frames(5);
    EXPECT_TRUE(animator->getBool("walk"));
    world.time().scale = 1;
    frames(2);
    EXPECT_FALSE(animator->getBool("walk"));
}

TEST_F(OnFoot, ClipModeCrossFadesByStickAndKeepsRunningInTheAir) {
    GameObject& p = character();
    anim->b_Animator = false;
    auto* clips = p.add<ClipPlayer>();
    for (const char* name : {"idle", "walk", "run", "die"}) clips->clips.push_back({name, 1, 1, true});
    frames(10);
    struct Case {
        float v;
        const char* clip;
    };
    // Backwards gives idle here, whereas the Animator mode sets walk for the same -0.5.
    const Case cases[] = {{0, "idle"}, {0.5f, "walk"}, {1, "walk"}, {-0.5f, "idle"}};
    for (const Case& c : cases) {
        script.holdAxis("Vertical", c.v);
        frames(3);
        EXPECT_EQ(clips->currentClip(), c.clip) << c.v;
    }
    p.setPosition({0, 30, 0});
    frames(3);
    // The last case's -0.5 is still held, which gave idle on the ground; being in the air is what
    // selects run.
    EXPECT_EQ(clips->currentClip(), "run");
}

}  // namespace
}  // namespace fd
