// The first level's tutorial panel against the real level controller on a small scene built in
// code: when each part of a step comes in, what an OK takes away, and the hand-over to the
// instruction popup after the last step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cutscenes/tutorial.h"
#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/quest.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "support/level_fixture.h"

namespace fd {
namespace {

constexpr float kFrame = 1.f / 60;
// A wait ends in the first frame whose game time reaches it: up to one frame late.
constexpr double kSlack = 1.5 / 60;
// The controller's wait between LevelInstructions() and its popup.
constexpr double kInstructionDelay = 2;

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs().deleteAll();
        gm = &test_support::buildLevelController(world, 0, test_support::LevelControllerSetup().showPopups());
        panel = &world.create("Tutorial", gm->PopupCanvas.get(), false);
        gm->TutorialPanel = *panel;
        tutorial = panel->add<Tutorial>();
        for (int i = 0; i < 3; ++i) {
            GameObject& step = world.create("Step" + std::to_string(i), panel);
            tutorial->tt.push_back({world.create("Image", &step, false), world.create("Arrow", &step, false),
                                    world.create("Text", &step, false)});
        }
        tutorial->OkButton = world.create("Ok", panel, false);
        gm->object().setActive(true);
        world.frame(kFrame);
    }

    double now() const { return world.time().time; }
    void frame() { world.frame(kFrame); }
    void run(double s) {
        double end = now() + s;
        while (now() < end - 1e-6) frame();
    }
    // Game time from `from` to the first frame in which each condition holds, or -1 within `limit`.
    std::vector<double> firstTimes(const std::vector<std::function<bool()>>& conditions, double from,
                                   double limit) {
        std::vector<double> at(conditions.size(), -1);
        int frames = 0;
        while (true) {
            for (size_t i = 0; i < conditions.size(); ++i)
                if (at[i] < 0 && conditions[i]()) at[i] = now() - from;
            bool all = std::find(at.begin(), at.end(), -1.0) == at.end();
            // The instruction popup stops game time: a bound on frames as well keeps this finite.
            if (all || now() - from >= limit || ++frames > limit * 120) return at;
            frame();
        }
    }
    static bool on(const ObjectRef& o) { return o && o->activeSelf(); }
    const Tutorial::Ttutorial& step(int i) const { return tutorial->tt[static_cast<size_t>(i)]; }
    // Times at which step `i`'s picture, arrow, text and the OK button come in, from `from`.
    std::vector<double> stepTimes(int i, double from) {
        return firstTimes({[&, i] { return on(step(i).Image); }, [&, i] { return on(step(i).Arrow); },
                           [&, i] { return on(step(i).Text); }, [&] { return on(tutorial->OkButton); }},
                          from, 5);
    }

    World world;
    GameManager* gm = nullptr;
    GameObject* panel = nullptr;
    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, EachStepComesInPartByPartAndTheLastOkOpensTheInstructions) {
    panel->setActive(true);
    double t0 = now();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        std::vector<double> at = stepTimes(i, t0);
        const double expected[] = {0.5, 1.0, 1.5, 3.5};
        const char* what[] = {"picture", "arrow", "text", "OK"};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(at[k], expected[k], kSlack) << what[k];
        EXPECT_FALSE(on(gm->Instruction));
        if (i > 0) {
            // The step before has gone; it does not come back with this one.
            EXPECT_FALSE(on(step(i - 1).Image));
            EXPECT_FALSE(on(step(i - 1).Arrow));
            EXPECT_FALSE(on(step(i - 1).Text));
        }
        tutorial->chaloOk();
        t0 = now();
        if (i < 2) {
            EXPECT_EQ(tutorial->counter, i + 1);
            EXPECT_FALSE(on(tutorial->OkButton));
            EXPECT_TRUE(on(gm->TutorialPanel));
        }
    }
    // The last OK: the panel goes at once with the last step left inside it, the popup follows.
    EXPECT_FALSE(on(gm->TutorialPanel));
    EXPECT_TRUE(on(step(2).Image));
    EXPECT_EQ(tutorial->counter, 2);
    std::vector<double> at = firstTimes({[&] { return on(gm->Instruction); }}, t0, 5);
    EXPECT_NEAR(at[0], kInstructionDelay, kSlack);
}

TEST_F(TutorialTest, AnOkBeforeTheStepHasFinishedComingInLeavesNoLateArrivalsOnTheOldStep) {
    // The OK button is only on screen at the step's end, but a press bound elsewhere may come
    // early: the old step's sequence must not show its rest over the new step.
    panel->setActive(true);
    run(0.7);  // picture in, arrow not yet
    ASSERT_TRUE(on(step(0).Image));
    tutorial->chaloOk();
    run(4);
    EXPECT_FALSE(on(step(0).Arrow));
    EXPECT_FALSE(on(step(0).Text));
    EXPECT_TRUE(on(step(1).Text));
}

TEST_F(TutorialTest, ASingleStepPanelHandsOverOnItsFirstOk) {
    tutorial->tt.resize(1);
    panel->setActive(true);
    run(4);
    ASSERT_TRUE(on(tutorial->OkButton));
    tutorial->chaloOk();
    EXPECT_FALSE(on(gm->TutorialPanel));
    std::vector<double> at = firstTimes({[&] { return on(gm->Instruction); }}, now(), 5);
    EXPECT_NEAR(at[0], kInstructionDelay, kSlack);
}

}  // namespace
}  // namespace fd
