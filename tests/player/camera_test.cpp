// The follow camera: the angle clamp, pitch limits under any drag, the heading it hands the
// character, and walls that pull it in (only walls).
#include "platform/core/camera.h"
#include "player/rpg_camera.h"
#include "player_fixture.h"

namespace fd {
namespace {

// One turn is added or taken off when the angle lies beyond 360 either way, then the limits apply.
// -370 becomes -10 and fits -10..70; -730 becomes -370 and is not wrapped again; exactly 360 or
// -360 stays as it is.
TEST(ClampAngle, WrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {30, -10, 70, 30},         {-20, -10, 70, -10},       {80, -10, 70, 70},
        {-370, -10, 70, -10},      {-400, -1000, 1000, -40},  {400, -1000, 1000, 40},
        {720, -1000, 1000, 360},   {-360, -1000, 1000, -360}, {360, -1000, 1000, 360},
        {-730, -1000, 1000, -370}, {365, 0, 360, 5},          {-365, -360, 0, -5},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(RPGCamera::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in " << c.min << ".." << c.max;
}

// A camera object following the fixture's character, given five frames to take its place before a
// test reads it.
class FollowCamera : public PlayerFixture {
protected:
    FollowCamera() {
        character();
        GameObject& cam = world.create("MainCamera");
        cam.add<Camera>();
        camera = cam.add<RPGCamera>();
        camera->target = player;
        frames(5);
    }
    Vec3 cameraAt() const { return camera->object().position(); }
    RPGCamera* camera = nullptr;
};

TEST_F(FollowCamera, SitsBehindAndAboveTheCharacter) {
    EXPECT_NEAR(cameraAt().x, 0.6f, 1e-3f);
    EXPECT_NEAR(cameraAt().y, 1.2f, 1e-3f);
    EXPECT_NEAR(cameraAt().z, -4.0f, 1e-3f);
}

TEST_F(FollowCamera, PitchStaysWithinLimitsWhateverTheDrag) {
    // The largest drags are worth many turns in one frame, far more than the single wrap of
    // ClampAngle can undo, so the clamp itself has to hold the limits.
    const float drags[] = {0.01f, 1, 50, 1e4f, -0.01f, -1, -50, -1e4f};
    for (float d : drags) {
        script.holdAxis("Mouse Y", d);
        for (int i = 0; i < 30; ++i) {
            frames(1);
            ASSERT_GE(camera->y, -10) << d;
            ASSERT_LE(camera->y, 70) << d;
        }
        const float pitch = camera->y;
        // Object angles are reported from 0 to 360, so a pitch of -10 reads back as 350.
        EXPECT_NEAR(camera->object().euler().x, pitch < 0 ? pitch + 360 : pitch, 1e-2f) << d;
    }
    // A negative Mouse Y raises the pitch: one huge drag must land exactly on 70, the opposite one
    // exactly on -10.
    script.holdAxis("Mouse Y", -1e4f);
    frames(1);
    EXPECT_EQ(camera->y, 70);
    script.holdAxis("Mouse Y", 1e4f);
    frames(1);
    EXPECT_EQ(camera->y, -10);
}

TEST_F(FollowCamera, CharacterTakesTheCameraHeadingOnlyWhileTheStickIsPushed) {
    script.holdAxis("Mouse X", 1);
    frames(3);
    const float yaw = camera->x;
    // Three frames at 5 degrees each, 15 in all, while the character still faces 0.
    EXPECT_NEAR(yaw, 3 * 250 * 0.02f, 1e-3f);
    EXPECT_NEAR(player->euler().y, 0, 1e-3f);
    script.releaseAxis("Mouse X");
    // Even a slight push hands over the whole 15 degrees within one frame.
    script.holdAxis("Horizontal", 0.1f);
    frames(1);
    EXPECT_NEAR(player->euler().y, yaw, 1e-2f);
}

TEST_F(FollowCamera, OnlyAWallTaggedWallPullsTheCameraIn) {
    struct Case {
        const char* tag;
        bool pulledIn;
    };
    const Case cases[] = {{"Wall", true}, {"Untagged", false}, {"Player", false}};
    for (const Case& c : cases) {
        // The same box each time, halfway between the character and the camera's place at z = -4;
        // only the tag differs.
        GameObject& wall = box("Obstacle", {0, 1.5f, -2}, {10, 3, 0.5f}, c.tag);
        frames(3);
        if (c.pulledIn) {
            // In front of the wall's face at z = -1.75, by the gap.
            EXPECT_NEAR(cameraAt().z, -1.75f + RPGCamera::kWallGap, 0.02f) << c.tag;
            EXPECT_EQ(camera->hit.tag, "Wall");
        } else {
            EXPECT_NEAR(cameraAt().z, -4.0f, 1e-3f) << c.tag;
        }
        world.destroyImmediately(wall);
        // Lets the camera return to its full distance before the next obstacle appears.
        frames(3);
    }
}

TEST_F(FollowCamera, ResumesItsAnglesAfterBeingSwitchedOff) {
    script.holdAxis("Mouse X", 1);
    script.holdAxis("Mouse Y", -1);
    frames(10);
    // With the drags released before the angles are read, any later difference comes from
    // switching the camera off and on.
    script.releaseAll();
    const float x = camera->x, y = camera->y;
    camera->object().setActive(false);
    frames(10);
    camera->object().setActive(true);
    frames(2);
    EXPECT_EQ(camera->x, x);
    EXPECT_EQ(camera->y, y);
}

}  // namespace
}  // namespace fd
