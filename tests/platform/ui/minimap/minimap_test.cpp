#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/minimap.h"

namespace fd {
namespace {

TEST(Minimap, ShowsActiveMarkersInRangeAroundTheFollowedObject) {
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
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].offset.x, 0.5f);
    EXPECT_FLOAT_EQ(shown[0].offset.y, 0.f);
    hidden.setActive(true);
    EXPECT_EQ(map->markers().size(), 2u) << "a marker shows as soon as its object is active";
    map->follow(&far);
    EXPECT_EQ(map->markers().size(), 1u) << "the view moves with the followed object";
}

}  // namespace
}  // namespace fd
