// The openings of levels 0 to 3 cut between cameras only behind the fade: from the scene's first
// frame to the instruction popup (or level 0's tutorial) some camera draws every frame, and every
// change of camera happens while the fade's black covers the screen whole, so no frame shows an
// empty or a half-switched view (level 3 chains two shots, house then field).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "level_flow/game_manager.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/runtime/runtime.h"
#include "platform/scenario/scenario_script.h"
#include "platform/ui/canvas_group.h"

namespace fd {
namespace {

// The whole opening, cutscenes and fades, with room to spare.
constexpr float kOpeningSeconds = 20;

class OpeningCutsTest : public ::testing::TestWithParam<int> {};

TEST_P(OpeningCutsTest, CamerasChangeOnlyBehindTheFade) {
    Runtime runtime;
    runtime.prefs().setInt("Level", GetParam());
    World& world = runtime.world();
    ASSERT_TRUE(world.loadScene("Day_Scene"));
    std::ostringstream faults;
    std::string shown;
    int cuts = 0;
    for (int frame = 0; frame < static_cast<int>(kOpeningSeconds * kScenarioFramesPerSecond); ++frame) {
        runtime.frame(kScenarioFrameSeconds);
        const Camera* camera = activeCamera(world);
        const std::string now = camera ? camera->object().path() : "";
        if (now.empty()) faults << "  frame " << frame << ": no camera draws\n";
        const GameManager* gm = GameManager::in(world);
        ASSERT_NE(gm, nullptr);
        const GameObject* fade = gm->f_Image.object();
        const bool covered = fade && fade->activeInHierarchy() && gm->f_Image->alpha >= 1;
        if (frame > 0 && now != shown) {
            ++cuts;
            if (!covered)
                faults << "  frame " << frame << ": " << shown << " -> " << now << " in plain sight\n";
        }
        shown = now;
    }
    EXPECT_GT(cuts, 0) << "the opening never handed over to the follow camera";
    EXPECT_EQ(faults.str(), "") << "level " << GetParam() << "'s opening:\n" << faults.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, OpeningCutsTest, ::testing::Range(0, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace fd
