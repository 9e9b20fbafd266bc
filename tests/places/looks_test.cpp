// Turning towards points: the one-shot look of characters at their points, which then goes away,
// and the object that circles its target while facing it.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "places/look_here.h"
#include "places/look_me.h"
#include "support/world_fixture.h"

namespace fd {
namespace {

using Looks = WorldFixture;

// Judges turning by the cosine between an object's forward and the direction to a point: 1 is
// straight at it, 0 is side-on, and the 0.999 limit allows about 2.6 degrees. The point must not
// be the object's own position, which has no direction. The tests place objects, let the look
// components run for some frames and compare.
float facing(const GameObject& o, Vec3 point) {
    return glm::dot(o.forward(), glm::normalize(point - o.position()));
}

TEST_F(Looks, CharactersTurnToTheirPointsInListOrderOnceWhenTheCueStarts) {
    GameObject& mother = object("Mother", true, {5, 0, 0});
    GameObject& son = object("Son", true, {0, 0, 5});
    GameObject& daughter = object("Daughter", true, {-5, 0, 0});
    GameObject& table = object("Table", true, {0, 0, 0});
    GameObject& door = object("Door", true, {0, 0, -20});
    GameObject& cue = object("Cue", false);
    auto* look = cue.add<LookHere>();
    look->LAM = {
        {mother, table},         {son, door}, {son, table},  // the later entry for the same character wins
        {daughter, ObjectRef()},                             // nothing to look at: left as it is
        {ObjectRef(), door},
    };
    frames(2);
    // Unturned objects face +z and the table lies along -x from the mother, so the value starts
    // near 0.
    EXPECT_LT(facing(mother, table.position()), 0.5f) << "nothing before the cue";
    cue.setActive(true);
    frames(1);
    EXPECT_GT(facing(mother, table.position()), 0.999f);
    EXPECT_GT(facing(son, table.position()), 0.999f);
    // Still facing +z, as a pair without a target turns nobody. The last pair has no character and
    // must be passed over too.
    EXPECT_GT(glm::dot(daughter.forward(), Vec3(0, 0, 1)), 0.999f);
    EXPECT_NEAR(mother.position().y, 0, 1e-5f) << "turned, not moved";
    EXPECT_FALSE(exists("/Cue")) << "used once";

    // Once gone it cannot turn them again.
    mother.setEuler({0, 0, 0});
    frames(5);
    EXPECT_GT(glm::dot(mother.forward(), Vec3(0, 0, 1)), 0.999f);
}

TEST_F(Looks, EmptyLookListRemovesItselfTurningNothing) {
    GameObject& son = object("Son", true, {0, 0, 5});
    GameObject& cue = object("Cue");
    cue.add<LookHere>();
    frames(1);
    // The removal doesn't depend on having turned anyone.
    EXPECT_FALSE(exists("/Cue"));
    EXPECT_GT(glm::dot(son.forward(), Vec3(0, 0, 1)), 0.999f);
}

TEST_F(Looks, CirclerGoesRoundItsTargetAtOneUnitASecondFacingIt) {
    const Vec3 centre{10, 2, -4};
    GameObject& pond = object("Pond", true, centre);
    GameObject& bird = object("Bird", true, centre + Vec3(3, 0, 0));
    bird.add<LookMe>()->Target = pond;
    float swept = 0;
    Vec3 last = bird.position() - centre;
    for (int second = 0; second < 6; ++second) {
        run(1);
        const Vec3 now = bird.position() - centre;
        // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
        // One second covers about 1/3 radian on a radius of 3, far below the half turn beyond
        // which acos would measure the shorter way round.
        swept += std::acos(std::clamp(glm::dot(glm::normalize(now), glm::normalize(last)), -1.0f, 1.0f));
        last = now;
        EXPECT_NEAR(glm::length(now), 3, 0.02f) << "stays on its circle, second " << second;
        EXPECT_NEAR(now.y, 0, 1e-3f) << "level with the target";
        EXPECT_GT(facing(bird, centre), 0.999f) << "second " << second;
    }
    // Arc is angle times radius: 2 radians in six seconds on a radius of 3 make 6 units.
    EXPECT_NEAR(swept * 3, 6, 0.05f) << "one unit of arc a second";
}

}  // namespace
}  // namespace fd
