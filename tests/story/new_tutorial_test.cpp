// The guided reveal of the game buttons on a small scene built in code: when each game button and
// hint of a step comes in, what the opening hides, and where OK goes (the next step, over a skipped
// one, or the end).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "story/new_tutorial.h"

namespace fd {
namespace {

constexpr float kFrame = 1.f / 60;
// A wait ends in the first frame whose game time reaches it: up to one frame late per wait.
constexpr double kSlack = 1.5 / 60;

class NewTutorialTest : public ::testing::Test {
protected:
    using Watch = NewTutorial::TutorialNumber::TutorialWatch;

    NewTutorialTest() {
        holder = &world.create("NewTutorial", nullptr, false);
        tutorial = holder->add<NewTutorial>();
    }

    // A step of `buttons` game buttons and `hints` hints (the last being its OK), all hidden.
    Watch& addStep(int buttons, int hints, bool skip = false) {
        int n = static_cast<int>(tutorial->TN.size());
        NewTutorial::TutorialNumber step;
        for (int i = 0; i < buttons; ++i)
            step.TW.GameBtns.push_back(
                world.create("Button" + std::to_string(n) + "_" + std::to_string(i), nullptr, false));
        for (int i = 0; i < hints; ++i)
            step.TW.TutorialBtns.push_back(
                world.create("Hint" + std::to_string(n) + "_" + std::to_string(i), nullptr, false));
        step.TW.skip = skip;
        tutorial->TN.push_back(step);
        return tutorial->TN.back().TW;
    }
    Watch& step(int i) { return tutorial->TN[static_cast<size_t>(i)].TW; }
    // Starts the tutorial; its opening runs in the next frame, whose time is returned.
    double begin() {
        holder->setActive(true);
        world.frame(kFrame);
        return now();
    }
    double now() const { return world.time().time; }
    void run(double s) {
        double end = now() + s;
        while (now() < end - 1e-6) world.frame(kFrame);
    }
    // Game time from `from` to the first frame in which each object is active, or -1 within `limit`.
    std::vector<double> shownAt(const std::vector<ObjectRef>& objects, double from, double limit) {
        std::vector<double> at(objects.size(), -1);
        while (true) {
            for (size_t i = 0; i < objects.size(); ++i)
                if (at[i] < 0 && on(objects[i])) at[i] = now() - from;
            if (now() - from >= limit) return at;
            world.frame(kFrame);
        }
    }
    static bool on(const ObjectRef& o) { return o && o->activeSelf(); }
    static bool anyOn(const std::vector<ObjectRef>& objects) {
        for (const ObjectRef& o : objects)
            if (on(o)) return true;
        return false;
    }

    World world;
    GameObject* holder = nullptr;
    NewTutorial* tutorial = nullptr;
};

TEST_F(NewTutorialTest, AStepsButtonsThenItsHintsComeInOnTheirTimes) {
    struct Case {
        const char* name;
        int buttons, hints;
        std::vector<double> buttonsAt, hintsAt;
    };
    const Case cases[] = {
        // The last hint is the OK button: it comes with the hint before it.
        {"three buttons, three hints", 3, 3, {1.2, 1.4, 1.6}, {2.0, 2.4, 2.4}},
        // A lone hint is the OK button, shown right after the last game button.
        {"three buttons, one hint", 3, 1, {1.2, 1.4, 1.6}, {1.6}},
        {"no buttons, two hints", 0, 2, {}, {1.4, 1.4}},
        {"one button, four hints", 1, 4, {1.2}, {1.6, 2.0, 2.4, 2.4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial->TN.clear();
        Watch& s = addStep(c.buttons, c.hints);
        std::vector<ObjectRef> all = s.GameBtns;
        all.insert(all.end(), s.TutorialBtns.begin(), s.TutorialBtns.end());
        double t0 = begin();
        std::vector<double> at = shownAt(all, t0, 4);
        std::vector<double> expected = c.buttonsAt;
        expected.insert(expected.end(), c.hintsAt.begin(), c.hintsAt.end());
        ASSERT_EQ(at.size(), expected.size());
        // Each wait may end up to a frame late, and they add up along the step.
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 6 * kSlack) << all[i]->name();
        // Another run of the same tutorial object for the next case.
        world.destroyImmediately(*holder);
        holder = &world.create("NewTutorial", nullptr, false);
        tutorial = holder->add<NewTutorial>();
    }
}

TEST_F(NewTutorialTest, TheOpeningHidesTheDisabledObjectsAndTheTwoButtonImagesButNotTheButtons) {
    addStep(1, 1);
    GameObject& left = world.create("Left");
    GameObject& right = world.create("Right");
    left.add<Image>();
    right.add<Image>();
    tutorial->RightLeftButtons = {left, right};
    GameObject& map = world.create("Map");
    GameObject& timer = world.create("Timer");
    tutorial->Disables = {map, timer};
    begin();
    EXPECT_FALSE(left.get<Image>()->isEnabled());
    EXPECT_FALSE(right.get<Image>()->isEnabled());
    EXPECT_TRUE(left.activeSelf());
    EXPECT_TRUE(right.activeSelf());
    EXPECT_FALSE(map.activeSelf());
    EXPECT_FALSE(timer.activeSelf());
}

TEST_F(NewTutorialTest, OkMovesOnJumpingOverOneSkippedStepAtMost) {
    struct Case {
        const char* name;
        std::vector<bool> skip;
        std::vector<int> counterAfterEachOk;  // -1: the tutorial has ended
        std::vector<int> neverShown;          // steps whose game buttons never come in
    };
    const Case cases[] = {
        {"no skips", {false, false, false}, {1, 2, -1}, {}},
        {"the second skipped", {false, true, false}, {2, -1}, {1}},
        // Two marked in a row: only the first is jumped over, the second is shown.
        {"two skipped in a row", {false, true, true, false}, {2, 3, -1}, {1}},
        // A jump past the last step ends the tutorial.
        {"the last skipped", {false, false, true}, {1, -1}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial->TN.clear();
        for (bool s : c.skip) addStep(2, 2, s);
        begin();
        for (size_t press = 0; press < c.counterAfterEachOk.size(); ++press) {
            SCOPED_TRACE("OK " + std::to_string(press + 1));
            int was = tutorial->counter;
            run(3);
            ASSERT_TRUE(on(step(was).TutorialBtns.back()));
            tutorial->OkIfNext();
            EXPECT_FALSE(anyOn(step(was).TutorialBtns));
            // Game buttons stay once they are in.
            EXPECT_TRUE(on(step(was).GameBtns[0]) && on(step(was).GameBtns[1]));
            int expected = c.counterAfterEachOk[press];
            EXPECT_EQ(tutorial->finished(), expected < 0);
            if (expected >= 0) {
                EXPECT_EQ(tutorial->counter, expected);
            }
        }
        run(4);
        for (int i : c.neverShown) EXPECT_FALSE(anyOn(step(i).GameBtns)) << "step " << i;
        // After the end, nothing more comes in and a further press changes nothing.
        int last = tutorial->counter;
        tutorial->OkIfNext();
        run(4);
        EXPECT_EQ(tutorial->counter, last);
        for (int i : c.neverShown) EXPECT_FALSE(anyOn(step(i).GameBtns)) << "step " << i;
        for (size_t i = 0; i < c.skip.size(); ++i)
            EXPECT_FALSE(anyOn(step(static_cast<int>(i)).TutorialBtns));
        world.destroyImmediately(*holder);
        std::vector<GameObject*> roots = world.roots();
        for (auto* o : roots) world.destroyImmediately(*o);
        holder = &world.create("NewTutorial", nullptr, false);
        tutorial = holder->add<NewTutorial>();
    }
}

}  // namespace
}  // namespace fd
