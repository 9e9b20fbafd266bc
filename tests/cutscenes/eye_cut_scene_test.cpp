// The eye-blink on a small canvas built in code: when the eyelids close and open, when the caption
// shows and for how long, that only the leading eyelid ends a phase, that a fill lands exactly on
// its end however long the last frame, and what a later activation plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cutscenes/eye_cut_scene.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fd {
namespace {

constexpr float kFrame = 1.f / 60;
// A phase ends in the frame after the one that reached its end, and a wait in the first frame
// whose game time reaches it: a few frames' slack on every time measured.
constexpr double kSlack = 6.0 / 60;
constexpr double kClosing = 1 / EyeCutScene::kLidSpeed;

class EyeCutSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = world.create("EyeCutScene", nullptr, false);
        cut = root.add<EyeCutScene>();
        lead = world.create("TopLid", &root).add<Image>();
        follower = world.create("BottomLid", &root).add<Image>();
        caption = world.create("Statement", &root).add<Text>();
        cut->Fill_Images = {lead, follower};
        cut->SceneText = caption;
        // What the scene leaves there: the set-up is to put it right.
        lead->fillAmount = follower->fillAmount = 1;
    }

    GameObject& blink() { return cut->object(); }
    bool captionShown() const { return caption->object().activeInHierarchy(); }
    double now() const { return world.time().time; }
    // Activates the blink; times are measured from here.
    double begin() {
        blink().setActive(true);
        return now();
    }
    // Game time from `from` to the first frame after which each condition held, -1 if none did.
    std::vector<double> firstTimes(const std::vector<std::function<bool()>>& conditions, double from,
                                   double limit, float dt = kFrame) {
        std::vector<double> at(conditions.size(), -1);
        while (now() - from < limit) {
            world.frame(dt);
            for (size_t i = 0; i < conditions.size(); ++i)
                if (at[i] < 0 && conditions[i]()) at[i] = now() - from;
        }
        return at;
    }
    void run(double s) {
        double end = now() + s;
        while (now() < end - 1e-6) world.frame(kFrame);
    }

    World world;
    EyeCutScene* cut = nullptr;
    Image* lead = nullptr;
    Image* follower = nullptr;
    Text* caption = nullptr;
};

TEST_F(EyeCutSceneTest, OneBlinkClosesShowsTheCaptionForItsTimeOpensAndSwitchesOff) {
    for (float textTime : {0.f, 2.f, 3.f}) {
        SCOPED_TRACE(textTime);
        double t0 = begin();
        world.frame(kFrame);
        EXPECT_FALSE(captionShown());
        EXPECT_TRUE(cut->fillUp);
        EXPECT_NEAR(lead->fillAmount, EyeCutScene::kLidSpeed * kFrame, 1e-4);
        // Written while the eyelids are still closing, as the controller may: read when shown.
        run(0.5);
        cut->Statement = "Bath Time...";
        cut->TextTime = textTime;

        bool opening = false;
        float lastLead = lead->fillAmount;
        std::string shownText;
        bool flagsClearWhileShown = true;
        std::vector<double> at = firstTimes({[&] { return lead->fillAmount >= 1; },
                                             [&] {
                                                 if (!captionShown()) return false;
                                                 shownText = caption->text;
                                                 flagsClearWhileShown = !cut->fillUp && !cut->FillDown;
                                                 return true;
                                             },
                                             [&] {
                                                 opening = opening || lead->fillAmount < lastLead;
                                                 lastLead = lead->fillAmount;
                                                 return opening;
                                             },
                                             [&] { return !blink().activeSelf(); }},
                                            t0, textTime + 7);
        EXPECT_NEAR(at[0], kClosing, kSlack) << "closed";
        EXPECT_NEAR(at[1], kClosing + 1, kSlack) << "caption shown";
        EXPECT_NEAR(at[2], kClosing + 2 + textTime, kSlack) << "opening";
        EXPECT_NEAR(at[3], 2 * kClosing + 2 + textTime, kSlack) << "switched off";
        EXPECT_EQ(shownText, "Bath Time...");
        EXPECT_TRUE(flagsClearWhileShown);
        EXPECT_FALSE(captionShown());
        EXPECT_FALSE(cut->fillUp);
        EXPECT_FALSE(cut->FillDown);
        EXPECT_EQ(lead->fillAmount, 0.f);
        EXPECT_EQ(follower->fillAmount, 0.f);
    }
}

TEST_F(EyeCutSceneTest, ACaptionTimeOfZeroStillShowsTheCaptionForAboutOneFrame) {
    cut->Statement = "Its Celebration Time";
    double t0 = begin();
    int framesShown = 0;
    while (now() - t0 < 4) {
        world.frame(kFrame);
        if (captionShown()) ++framesShown;
    }
    EXPECT_GE(framesShown, 1);
    EXPECT_LE(framesShown, 2);
}

TEST_F(EyeCutSceneTest, OnlyTheLeadingEyelidDecidesWhenClosingEnds) {
    struct Case {
        const char* name;
        float leadFrom, followerFrom;  // set after the set-up, as if the lids had drifted apart
        double closedAt;               // when the caption sequence starts
    };
    const Case cases[] = {
        {"follower behind", 0.5f, 0, 0.5 * kClosing},
        {"follower ahead", 0, 0.9f, kClosing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        begin();
        world.frame(kFrame);
        lead->fillAmount = c.leadFrom;
        follower->fillAmount = c.followerFrom;
        double t0 = now();
        float followerWhenClosed = -1;
        std::vector<double> at = firstTimes({[&] {
                                                if (cut->fillUp) return false;
                                                followerWhenClosed = follower->fillAmount;
                                                return true;
                                            }},
                                            t0, 3);
        EXPECT_NEAR(at[0], c.closedAt, kSlack);
        // It moved at the leading lid's pace and stopped with it.
        float expected =
            std::min(c.followerFrom + static_cast<float>(c.closedAt) * EyeCutScene::kLidSpeed, 1.f);
        EXPECT_NEAR(followerWhenClosed, expected, 0.03f);
    }
}

TEST_F(EyeCutSceneTest, AFillLandsExactlyOnItsEndHoweverLongTheLastFrame) {
    // The longest frame the world runs: steps of 0.06, so 0.96 closes past 1 and 0.04 opens past 0
    // unless each lands on its end.
    begin();
    cut->TextTime = 1;
    std::vector<float> leads;
    while (blink().activeSelf() && leads.size() < 100) {
        world.frame(Time::kMaxFrame);
        leads.push_back(lead->fillAmount);
        EXPECT_GE(follower->fillAmount, 0.f);
        EXPECT_LE(follower->fillAmount, 1.f);
    }
    ASSERT_FALSE(blink().activeSelf());
    EXPECT_NE(std::find(leads.begin(), leads.end(), 1.f), leads.end());
    for (float f : leads) {
        EXPECT_GE(f, 0.f);
        EXPECT_LE(f, 1.f);
    }
    EXPECT_EQ(lead->fillAmount, 0.f);
    EXPECT_EQ(follower->fillAmount, 0.f);
}

TEST_F(EyeCutSceneTest, EveryActivationPlaysAWholeBlinkFromOpenEyes) {
    struct Case {
        const char* name;
        double offAfter;  // seconds into the first blink it is switched off; -1: it ends by itself
    };
    const Case cases[] = {
        {"after a whole blink", -1},
        {"while closing", 1},
        {"while the caption shows", kClosing + 1.5},
        {"while opening", kClosing + 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        cut->TextTime = 1;
        cut->Statement = "first";
        double t0 = begin();
        if (c.offAfter < 0) {
            run(8);
            ASSERT_FALSE(blink().activeSelf());
        } else {
            run(c.offAfter - (now() - t0));
            blink().setActive(false);
            world.frame(kFrame);
        }
        cut->Statement = "second";
        t0 = begin();
        world.frame(kFrame);
        EXPECT_TRUE(cut->fillUp);
        EXPECT_FALSE(cut->FillDown);
        EXPECT_FALSE(captionShown());
        EXPECT_NEAR(lead->fillAmount, EyeCutScene::kLidSpeed * kFrame, 1e-4);
        std::vector<double> at = firstTimes({[&] { return captionShown() && caption->text == "second"; },
                                             [&] { return !blink().activeSelf(); }},
                                            t0, 7);
        EXPECT_NEAR(at[0], kClosing + 1, kSlack);
        EXPECT_NEAR(at[1], 2 * kClosing + 3, kSlack);
    }
}

}  // namespace
}  // namespace fd
