/*
 * Checks how a minimap places markers relative to the object it follows. Offsets are distances
 * divided by the range, and markers beyond it are pulled back to the edge along their own
 * direction. Markers are asked for again after objects move or wake, without a new frame.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/minimap.h"

namespace fd {
namespace {

TEST(Minimap, ShowsActiveMarkersAroundTheFollowedObjectAndFarOnesOnTheEdgeInTheirDirection) {
    World w;
    auto& player = w.create("Player");
    player.setPosition({10, 0, 10});
    auto* map = w.create("Map").add<Minimap>();
    map->range = 20;
    map->follow(&player);
    auto& school = w.create("School");
    school.setPosition({20, 0, 10});
    school.add<MinimapMarker>();
    auto& far = w.create("Far");
    far.setPosition({100, 0, 10});
    far.add<MinimapMarker>();
    auto& hidden = w.create("Hidden");
    hidden.setPosition({10, 0, 15});
    hidden.add<MinimapMarker>();
    hidden.setActive(false);
    w.frame(0.02f);
    auto shown = map->markers();
    ASSERT_EQ(shown.size(), 2u);
    // School is 10 away with a range of 20, giving 0.5. Far is 90 away, which would be 4.5, so it
    // is held at 1.
    EXPECT_FLOAT_EQ(shown[0].offset.x, 0.5f);
    EXPECT_FLOAT_EQ(shown[0].offset.y, 0.f);
    EXPECT_FALSE(shown[0].atEdge);
    EXPECT_FLOAT_EQ(shown[1].offset.x, 1) << "the far place is on the edge towards it";
    EXPECT_FLOAT_EQ(shown[1].offset.y, 0);
    EXPECT_TRUE(shown[1].atEdge);
    hidden.setActive(true);
    EXPECT_EQ(map->markers().size(), 3u) << "a marker shows as soon as its object is active";
    map->follow(&far);
    shown = map->markers();
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& s : shown) {
        const bool followed = s.marker->object().name() == "Far";
        EXPECT_EQ(s.atEdge, !followed)
            << s.marker->object().name() << ": the view moves with the followed object";
    }
    far.setPosition({40, 0, 30});  // 30 across, 20 along from the player: the edge where it leaves the view
    map->follow(&player);
    shown = map->markers();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FLOAT_EQ(shown[1].offset.x, 1);
    // Unclipped the offset is 30 / 20 = 1.5 by 20 / 20 = 1; dividing both by 1.5 keeps the
    // direction and gives 1 by 0.667.
    EXPECT_NEAR(shown[1].offset.y, 20.f / 30, 1e-5f);
}

}  // namespace
}  // namespace fd
