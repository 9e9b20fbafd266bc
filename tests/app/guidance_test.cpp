// Every leg of every level shows the way. While a level is being played (its countdown running,
// the player's stick or the car's controls on screen, no popup), a guide marker stands somewhere
// with a minimap point on it. The days' walkthroughs play every leg with a player's inputs; here
// they are played again and watched frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "level_flow/game_manager.h"
#include "platform/core/world.h"
#include "platform/runtime/runtime.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/minimap.h"
#include "platform/visual/guide_marker.h"
#include "support/temp_folder.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

// A minimap point this close to a guide marker (across the ground) is that marker's point.
constexpr float kPointReach = 4;
// The fade after a point is reached, or a task zone's wait before its talk opens: the player is there.
constexpr float kGraceSeconds = 2.5f;

bool active(const GameObject* o) {
    return o && o->activeInHierarchy();
}

bool anyActive(const std::vector<ObjectRef>& objects) {
    for (const ObjectRef& o : objects)
        if (active(o.get())) return true;
    return false;
}

// The level is being played and the player is on their own to find the way.
bool playing(World& world) {
    GameManager* gm = GameManager::in(world);
    if (!gm || !gm->timerStart || gm->levelEnded() || world.time().scale == 0) return false;
    // The eye-blink covers the screen: a bath or a celebration, not a way to find.
    if (!active(gm->Controls.get()) || active(gm->EyeCutScene.get())) return false;
    return active(gm->Joystick.get()) || anyActive(gm->CarGUI);
}

bool guided(World& world) {
    const auto points = world.findAll<MinimapMarker>();
    for (const GuideMarker* marker : world.findAll<GuideMarker>()) {
        if (!active(&marker->object())) continue;
        const Vec3 at = marker->object().position();
        for (const MinimapMarker* point : points) {
            if (!active(&point->object())) continue;
            const Vec3 p = point->object().position();
            if (glm::distance(Vec2(at.x, at.z), Vec2(p.x, p.z)) <= kPointReach) return true;
        }
    }
    return false;
}

// Steps the game as the runner does and watches each frame; reports every stretch of play longer
// than the grace with no way shown.
class WatchingPlayer : public ScenarioPlayer {
public:
    explicit WatchingPlayer(Runtime& runtime) : runtime_(runtime) {}

    void frame() override {
        runtime_.frame(kScenarioFrameSeconds);
        ++frame_;
        World& world = runtime_.world();
        const bool lost = world.sceneName() == "Day_Scene" && playing(world) && !guided(world);
        if (lost && unguided_ == 0) where_ = describe(world);
        if (!lost) endGap();
        unguided_ = lost ? unguided_ + 1 : 0;
    }
    // A stretch still open when the walkthrough ends counts too.
    void endGap() {
        if (unguided_ > static_cast<int>(kGraceSeconds * kScenarioFramesPerSecond))
            gaps_ << "  " << static_cast<float>(unguided_) / kScenarioFramesPerSecond << " s from frame "
                  << frame_ - unguided_ << ", " << where_ << "\n";
        unguided_ = 0;
    }
    std::string input(const InputCommand& command) override {
        runtime_.script().apply(command);
        return {};
    }
    std::string press(Button& button) override {
        button.press();
        return {};
    }

    std::string gaps() const { return gaps_.str(); }

private:
    static std::string describe(World& world) {
        std::ostringstream out;
        GameManager* gm = GameManager::in(world);
        GameObject* player = gm ? gm->selectedPlayer() : nullptr;
        const bool driving = !active(player);
        const Vec3 at = driving && gm ? gm->Car->position() : (player ? player->position() : Vec3(0));
        out << (driving ? "the car" : "the player") << " at " << at.x << " " << at.z << ", "
            << (gm ? gm->timer : 0) << " s left; markers on:";
        for (const GuideMarker* m : world.findAll<GuideMarker>())
            if (active(&m->object())) out << " " << m->object().path();
        out << "; points on:";
        for (const MinimapMarker* m : world.findAll<MinimapMarker>())
            if (active(&m->object())) out << " " << m->object().path();
        return out.str();
    }

    Runtime& runtime_;
    int frame_ = 0;
    int unguided_ = 0;
    std::string where_;
    std::ostringstream gaps_;
};

class GuidanceTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GuidanceTest, EveryLegOfTheWalkthroughShowsAGuideMarkerWithAMinimapPoint) {
    const std::string name = GetParam();
    const fs::path scenarios = FD_SOURCE_DIR "/tests/scenarios";
    ParsedScenario parsed = readScenarioFile((scenarios / (name + ".scenario")).string());
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front().message;

    // The progress the days before left, as the walkthrough's own run starts from.
    const test::TempFolder folder("guidance_" + name);
    const fs::path& data = folder.path();
    const fs::path progress = scenarios / (name + ".prefs.json");
    if (fs::exists(progress)) fs::copy_file(progress, data / "prefs.json");

    RuntimeOptions options;
    options.dataDir = data;
    Runtime runtime(options);
    ScenarioRunner runner(runtime);
    std::ostringstream output;
    runner.setOutput(&output);
    WatchingPlayer watcher(runtime);
    runner.setPlayer(&watcher);
    const ScenarioResult result = runner.run(parsed.script);
    watcher.endGap();
    ASSERT_TRUE(result.passed()) << "the walkthrough itself failed:\n" << output.str();
    EXPECT_EQ(watcher.gaps(), "") << name
                                  << " was played with no guide marker and minimap point for more than "
                                  << kGraceSeconds << " s:\n"
                                  << watcher.gaps();
}

std::vector<std::string> walkthroughs() {
    std::vector<std::string> names;
    for (int level = 0; level < GameManager::kLevelCount; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "player_win_%02d", level);
        names.push_back(name);
    }
    names.push_back("player_walk_08");       // the park day on foot, the car left at home
    names.push_back("player_drive_win_05");  // the cash machine reached by car, as its task says
    return names;
}

INSTANTIATE_TEST_SUITE_P(Days, GuidanceTest, ::testing::ValuesIn(walkthroughs()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace fd
