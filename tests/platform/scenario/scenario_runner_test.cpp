// Running scenario scripts against a headless run built on small in-memory scenes.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ads/store_link.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/scenario/scenario_runner.h"

namespace fd {
namespace {

// Counts jumps and reads the stick, plays sounds, opens links and freezes time on request.
class Jumper : public Behaviour {
public:
    // The scene text sets none of these on its Jumper, so the expectations on Speed and Name read
    // the defaults written here. Changing 2.5 or "Bo" breaks the field cases and the output of
    // show.
    float Speed = 2.5f;
    std::string Name = "Bo";
    int jumps = 0;
    float stick = 0;
    int roll = 0;

    // Script lines such as `set /Root Jumper.Speed` and `call /Root Jumper.Roll` find members by
    // the names given here. Missing and Nope are left out of the list, and the tests expect both
    // to be refused by name.
    static void describe(Schema<Jumper>& s) {
        s.field("Speed", &Jumper::Speed)
            .field("Name", &Jumper::Name)
            .field("jumps", &Jumper::jumps)
            .field("stick", &Jumper::stick)
            .field("roll", &Jumper::roll)
            .op("Beep", &Jumper::Beep)
            .op("Open", &Jumper::Open)
            .op("Freeze", &Jumper::Freeze)
            .op("Thaw", &Jumper::Thaw)
            .op("Roll", &Jumper::Roll);
    }
    void update() override {
        // Counts the press, not the time held: a button held for three frames adds one jump.
        if (input().buttonDown("Jump")) ++jumps;
        // Overwritten on each update, so the value falls back to 0 one frame after the axis is
        // released.
        stick = input().axis("Horizontal");
    }
    void Beep(float volume) { world().playSound("beep", volume); }
    void Open(const std::string& link) { links.open(link); }
    // Stops game time but not frames. `seconds 3` still runs its 180 frames while the wait in
    // Delayed makes no progress.
    void Freeze() { world().time().scale = 0; }
    void Thaw() { world().time().scale = 1; }
    // The wide range makes it unlikely that two different seeds land on the same number by chance,
    // which the seed test relies on.
    void Roll() { roll = world().random().range(0, 1000000); }

    LinkOpener links;
};
// Switches its target on after Delay seconds of game time.
class Delayed : public Behaviour {
public:
    // Left out of the scene, so one second applies. The `until` limits of 1.5 and 0.5 seconds lie
    // on either side of it; a new default must stay between them.
    float Delay = 1;
    // The scene writes "./Later", a path taken from the object that owns the component, so it
    // resolves to /Root/Later.
    ObjectRef Target;
    static void describe(Schema<Delayed>& s) {
        s.field("Delay", &Delayed::Delay).field("Target", &Delayed::Target);
    }
    void started() override { startRoutine(wait()); }

private:
    Routine wait() {
        // Counts game time rather than frames, so a time scale of 0 holds the routine here until
        // Thaw sets it back to 1.
        co_await seconds(Delay);
        Target->setActive(true);
    }
};
// Messages in the tests quote this scene, down to the order of Root's children, so a renamed,
// added or moved object changes expected texts. Child carries no "active" of its own: it is
// inactive through Hidden alone, which is what the message about an inactive parent needs.
constexpr const char* kScene = R"({"objects": [
  {"name": "Root", "position": [1, 2, 3], "components": [{"type": "Jumper"},
                                                          {"type": "Delayed", "Target": "./Later"}],
   "children": [
     {"name": "Label", "components": [{"type": "Text", "text": "Hi"}]},
     {"name": "Meter", "components": [{"type": "Image", "fillAmount": 0.3}]},
     {"name": "Later", "active": false},
     {"name": "Hidden", "active": false, "children": [{"name": "Child"}]}
   ]}
]})";

// Has to run before a scene is loaded, because components are found by type name and an unknown
// name makes the load fail. It is called for each fixture and again by the seed test, so the same
// names are registered repeatedly in one process.
void registerTestTypes() {
    registerType<Jumper>("Jumper");
    registerType<Delayed>("Delayed");
}

class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest() {
        registerTestTypes();
        // With a folder that does not exist, scenes can come just from the texts added below, and
        // a name such as Missing is sure to be absent.
        runtime.world().scenes().setFolder("/nonexistent");
        // Added under its file name, while scripts ask for it without the ending, as in `scene
        // Test`.
        runtime.world().scenes().addText("Test.json", kScene);
        runtime.world().scenes().addText("Other.json", R"({"objects": [{"name": "Elsewhere"}]})");
    }
    // Runs a script against the fixture's runtime, which keeps its scene between calls: a test can
    // load Test in one call and check it in the next. Line numbers start again at 1 for each text,
    // and "t.scenario" is the file name that printed messages carry. A parse error marks the test
    // as failed, but the steps that did parse still run.
    ScenarioResult run(std::string_view text) {
        ParsedScenario p = parseScenario(text, "t.scenario");
        EXPECT_TRUE(p.ok()) << (p.errors.empty() ? "" : p.errors[0].message);
        return runner.run(p.script);
    }
    // Returns an empty string when nothing failed, so it can be streamed into a message without
    // checking first.
    std::string firstFailure(const ScenarioResult& r) {
        return r.failures.empty() ? "" : r.failures[0].message;
    }

    // Must stay above runner, which is built from it: members are constructed in the order they
    // are declared and destroyed in reverse.
    Runtime runtime;
    ScenarioRunner runner{runtime};
};

// Calls check directly on one loaded scene, with no frame run between the cases, so the order of
// the table does not matter.
TEST_F(ScenarioRunnerTest, ExpectationsHoldOrFailByWhatTheSceneShows) {
    ASSERT_TRUE(run("scene Test").passed());
    // Gives the log cases a line to find. "door creaks" matches a part of it, and "door slams"
    // must match nothing logged.
    log::info("the door creaks");
    struct Case {
        const char* expectation;
        const char* failure;  // empty when it holds
    };
    // The failure column holds a part of the message, not all of it. The number cases come in
    // pairs around the tolerance: fill 0.31 is 0.01 away from 0.3, which fails by default and
    // holds with 0.02. A Speed of 2.5004 is 0.0004 away from 2.5 and passes with no tolerance
    // given.
    const Case cases[] = {
        {"active /Root true", ""},
        {"active /Root/Hidden false", ""},
        {"active /Root/Hidden/Child false", ""},
        {"active /Root/Hidden/Child true", "it is inactive because /Root/Hidden is inactive"},
        {"not active /Root false", ""},
        {"not active /Root true", "it is active"},
        {"enabled /Root Jumper true", ""},
        {"enabled /Root Jumper false", "it is enabled"},
        {"enabled /Root Button true", "/Root has no Button"},
        {"text /Root/Label \"Hi\"", ""},
        {"text /Root/Label \"hi\"", "its text is \"Hi\""},
        {"text /Root \"Hi\"", "/Root has no Text"},
        {"fill /Root/Meter 0.3", ""},
        {"fill /Root/Meter 0.31", "its fill amount is 0.3"},
        {"fill /Root/Meter 0.31 0.02", ""},
        {"position /Root 1 2 3", ""},
        {"position /Root 1 2 3.02", "it is at 1 2 3"},
        {"position /Root 1 2 3.02 0.05", ""},
        {"field /Root Jumper.Speed 2.5", ""},
        {"field /Root Jumper.Speed 2.5004", ""},
        {"field /Root Jumper.Speed 2.6", "Speed is 2.5"},
        {"field /Root Jumper.Speed 2.6 0.2", ""},
        {"field /Root Jumper.Name \"Bo\"", ""},
        {"field /Root Jumper.Name \"bo\"", "Name is \"Bo\""},
        {"field /Root Jumper.Missing 1", "Jumper has no field Missing"},
        {"field /Root/Label Text.text \"Hi\"", ""},
        {"scene Test", ""},
        {"scene Other", "the scene is Test"},
        {"timescale 1", ""},
        {"timescale 0", "the time scale is 1"},
        {"pref Level 0", ""},
        {"pref Level 2", "Level is 0"},
        {"log \"door creaks\"", ""},
        {"log \"door slams\"", "no log line contains it"},
        {"not log \"door slams\"", ""},
        {"quit", "the game has not asked to quit"},
        {"not quit", ""},
        // A missing object fails whichever way the expectation is put.
        {"active /Root/Nope true",
         "there is no object at /Root/Nope (/Root exists; its children: Label, Meter, Later, Hidden)"},
        {"not active /Root/Nope true", "there is no object at /Root/Nope"},
        // Except the one that asks whether it is there at all.
        {"exists /Root/Hidden/Child true", ""},
        {"exists /Root/Nope false", ""},
        {"exists /Root/Nope true", "there is no such object"},
        {"not exists /Root true", "it is in the scene"},
        {"text /Nowhere/Label \"Hi\"", "there is no object at /Nowhere/Label (roots: Root)"},
    };
    for (const auto& c : cases) {
        ParsedScenario p = parseScenario(std::string("expect ") + c.expectation);
        // Stops before steps[0] is read, since a line that did not parse leaves no step to index.
        ASSERT_TRUE(p.ok()) << c.expectation;
        std::string why = runner.check(p.script.steps[0].expectation);
        // An expectation that holds needs its own comparison: searching for an empty text succeeds
        // in any string, so the branch below would accept every failure message.
        if (*c.failure == 0)
            EXPECT_EQ(why, "") << c.expectation;
        else
            EXPECT_NE(why.find(c.failure), std::string::npos)
                << c.expectation << "\n  got:  " << why << "\n  want: " << c.failure;
    }
}

TEST_F(ScenarioRunnerTest, AnObjectRemovedIsGoneAtTheEndOfTheFrame) {
    ASSERT_TRUE(run("scene Test").passed());
    runtime.world().remove(*runtime.world().find("/Root/Later"));
    // A script with just an expectation runs no frame, so the removed object can still be found.
    EXPECT_TRUE(run("expect exists /Root/Later true").passed()) << "still there until the frame ends";
    EXPECT_TRUE(run("frames 1\nexpect exists /Root/Later false").passed());
}

TEST_F(ScenarioRunnerTest, ComponentsAreSwitchedOffAndOnByType) {
    ASSERT_TRUE(run("scene Test").passed());
    // A switched-off jumper counts no jump.
    auto r =
        run("disable /Root Jumper\n"
            "expect enabled /Root Jumper false\n"
            "tap button Jump\n"
            "frames 2\n"
            "expect field /Root Jumper.jumps 0\n"
            "enable /Root Jumper\n"
            "tap button Jump\n"
            "frames 2\n"
            "expect field /Root Jumper.jumps 1\n"
            "enable /Root Button\n");
    // The three `expect` lines count and the refused `enable` does not, although it is the one
    // failure. The jump count of 1 also shows that the tap made while the component was off is not
    // saved up for later.
    EXPECT_EQ(r.expectations, 3);
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_NE(firstFailure(r).find("enable: /Root has no Button"), std::string::npos) << firstFailure(r);
}

TEST_F(ScenarioRunnerTest, FailuresNameTheirLinesAndTheRunGoesOn) {
    auto r =
        run("scene Test\n"
            "expect text /Root/Label \"Bye\"\n"
            "press /Root\n"
            "set /Root Jumper.Speed \"fast\"\n"
            "call /Root Jumper.Beep\n"
            "call /Root Jumper.Nope\n"
            "expect text /Root/Label \"Hi\"\n");
    ASSERT_EQ(r.failures.size(), 5u);
    EXPECT_EQ(r.expectations, 2);
    EXPECT_FALSE(r.stopped);
    int lines[] = {2, 3, 4, 5, 6};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.failures[i].line, lines[i]) << r.failures[i].message;
    EXPECT_EQ(r.failures[1].message, "press: /Root has no Button");
    EXPECT_EQ(r.failures[2].message, "set: Jumper.Speed (float) cannot be set to \"fast\"");
    EXPECT_EQ(r.failures[3].message, "call: Jumper.Beep takes a number, given nothing");
    EXPECT_EQ(r.failures[4].message, "call: Jumper has no operation Nope");
}

TEST_F(ScenarioRunnerTest, ASceneThatCannotBeLoadedEndsTheRun) {
    // This scene is found but names a component type nobody registered, while Missing is not found
    // at all. Both ways of failing must end the run alike.
    runtime.world().scenes().addText(
        "Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
    for (const char* scene : {"Missing", "Broken"}) {
        auto r = run(std::string("scene ") + scene + "\nexpect scene Test\n");
        ASSERT_EQ(r.failures.size(), 1u) << scene;
        EXPECT_EQ(r.failures[0].line, 1);
        EXPECT_NE(r.failures[0].message.find("could not be"), std::string::npos) << r.failures[0].message;
        // Sets a failed scene apart from the failures of other commands, which leave stopped false
        // and let the next lines run.
        EXPECT_TRUE(r.stopped);
        EXPECT_EQ(r.expectations, 0) << "nothing after the failed scene runs";
    }
}

TEST_F(ScenarioRunnerTest, UntilWaitsInGameTimeWhichStandsStillAtTimeScaleZero) {
    auto r =
        run("scene Test\n"
            "call /Root Jumper.Freeze\n"
            "seconds 3\n"
            "expect active /Root/Later false\n"
            "expect timescale 0\n"
            "call /Root Jumper.Thaw\n"
            "until active /Root/Later true within 1.5\n");
    // The pass already proves the freeze: had the 3 seconds counted as game time, Later would have
    // been active at the fourth line.
    EXPECT_TRUE(r.passed()) << firstFailure(r);
    // One scene frame, 180 frozen ones, then about a second of game time before the sequence resumes.
    EXPECT_GE(r.frames, 1 + 180 + 58);
    // Frames are a sixtieth of a second, so the one-second delay takes about 60. The two bounds
    // allow two frames either way, 239 to 243 in total.
    EXPECT_LE(r.frames, 1 + 180 + 62);

    // Loading the scene again brings Later back inactive and starts a new delay, so the earlier
    // run cannot satisfy this one.
    auto late = run("scene Test\nuntil active /Root/Later true within 0.5\n");
    ASSERT_EQ(late.failures.size(), 1u);
    EXPECT_EQ(late.failures[0].line, 2);
    EXPECT_EQ(late.failures[0].message,
              "until active /Root/Later true: still not so after 0.5 s: it is inactive");
    // The count belongs to this run alone: one frame for the scene and all 30 of the half second,
    // because the wait used up its limit.
    EXPECT_EQ(late.frames, 1 + 30);
}

TEST_F(ScenarioRunnerTest, ScriptedInputReachesGameCodeFromTheNextFrame) {
    auto r =
        run("scene Test\n"
            "tap button Jump\n"
            "frames 3\n"
            "expect field /Root Jumper.jumps 1\n"
            "hold button Jump\n"
            "hold axis Horizontal -0.5\n"
            "frames 3\n"
            "expect field /Root Jumper.jumps 2\n"
            "expect field /Root Jumper.stick -0.5\n"
            "release axis Horizontal\n"
            "release button Jump\n"
            "frames 1\n"
            "expect field /Root Jumper.stick 0\n");
    // Three frames after the tap give one jump, and three frames of holding add a single one more,
    // making 2. The last `frames 1` is needed because a release, like a press, is seen by update
    // in the next frame.
    EXPECT_TRUE(r.passed()) << firstFailure(r);
}

TEST_F(ScenarioRunnerTest, SoundsAndLinksCountOnlySinceTheirLastCheck) {
    auto r =
        run("scene Test\n"
            "call /Root Jumper.Beep 0.4\n"
            "expect played beep 0.4\n"
            "expect played beep\n"
            "call /Root Jumper.Beep 0.4\n"
            "expect played beep 0.9\n"
            "expect not played beep\n"
            "call /Root Jumper.Open \"market://details?id=org.example\"\n"
            "expect opened \"market://details?id=org.example\"\n"
            "expect opened \"market://details?id=org.example\"\n");
    ASSERT_EQ(r.failures.size(), 3u) << firstFailure(r);
    EXPECT_EQ(r.failures[0].line, 4);
    EXPECT_EQ(r.failures[0].message, "expect played beep: nothing was played since the last check");
    EXPECT_EQ(r.failures[1].line, 6);
    EXPECT_EQ(r.failures[1].message, "expect played beep 0.9: played since the last check: beep at 0.4");
    EXPECT_EQ(r.failures[2].line, 10);
}

// Frames as the runner's own; the window it reports is whatever the test says.
class WindowedPlayer : public ScenarioPlayer {
public:
    explicit WindowedPlayer(Runtime& runtime) : runtime_(runtime) {}
    // Steps the game by the scenario frame length, so time passes here as it does without a
    // player.
    void frame() override { runtime_.frame(kScenarioFrameSeconds); }
    std::string input(const InputCommand&) override { return "no input in this test"; }
    std::string press(Button&) override { return "no presses in this test"; }
    std::optional<ScenarioWindow> window() const override { return shown; }

    // Empty until a test fills it, and an empty value means there is no window.
    std::optional<ScenarioWindow> shown;

private:
    Runtime& runtime_;
};

TEST_F(ScenarioRunnerTest, WindowExpectationsReadTheWindowTheRunIsShownIn) {
    ASSERT_TRUE(run("scene Test").passed());
    WindowedPlayer player(runtime);
    // The window size and the drawn size differ on purpose: 1600 x 900 has to match and the drawn
    // 3200 x 1800 is just mentioned in the message. The two flags are fullscreen, then vsync.
    player.shown = ScenarioWindow{{1600, 900}, {3200, 1800}, false, true};
    struct Case {
        bool windowed;
        const char* expectation;
        const char* failure;  // empty when it holds
    };
    const Case cases[] = {
        {true, "window size 1600 900", ""},
        {true, "window size 1280 720", "the window is 1600 x 900, drawn at 3200 x 1800"},
        {true, "window fullscreen false", ""},
        {true, "window fullscreen true", "the window is not fullscreen"},
        {true, "window vsync true", ""},
        {true, "not window vsync true", "presenting waits for the display"},
        // A headless run has no window to ask, whichever way the expectation is put.
        {false, "window size 1600 900", "the game runs without a window here"},
        {false, "not window fullscreen true", "the game runs without a window here"},
    };
    for (const auto& c : cases) {
        // Chosen anew for each case, since a null player puts the runner back to running headless.
        runner.setPlayer(c.windowed ? &player : nullptr);
        ParsedScenario p = parseScenario(std::string("expect ") + c.expectation);
        ASSERT_TRUE(p.ok()) << c.expectation;
        const std::string why = runner.check(p.script.steps[0].expectation);
        if (*c.failure == 0)
            EXPECT_EQ(why, "") << c.expectation;
        else
            EXPECT_NE(why.find(c.failure), std::string::npos)
                << c.expectation << "\n  got:  " << why << "\n  want: " << c.failure;
    }
    // player is a local of this test while runner belongs to the fixture and outlives it, so the
    // pointer has to be cleared before player is destroyed.
    runner.setPlayer(nullptr);
}

TEST_F(ScenarioRunnerTest, ShowPrintsTheObjectAndFailuresNameFileAndLine) {
    std::ostringstream out;
    runner.setOutput(&out);
    auto r = run("scene Test\nshow /Root\nshow /Root/Nope\nexpect text /Root/Label \"Bye\"\n");
    EXPECT_EQ(r.failures.size(), 1u) << "show checks nothing";
    std::string text = out.str();
    // The line breaks inside the parts pin the layout: two blanks before a component, four before
    // a field. Target is printed as a full path although the scene wrote it relative to Root.
    for (const char* part : {"t.scenario:2: /Root active, tag Untagged, position 1 2 3", "\n  Jumper\n",
                             "\n    Speed = 2.5\n", "\n    Name = Bo\n", "\n  Delayed\n",
                             "\n    Target = /Root/Later\n", "t.scenario:3: there is no object at /Root/Nope",
                             "t.scenario:4: expect text /Root/Label \"Bye\": its text is \"Hi\"\n"})
        EXPECT_NE(text.find(part), std::string::npos) << "missing: " << part << "\nin:\n" << text;
}

// Stands outside the fixture because the seed is handed over when the Runtime is built, and the
// fixture builds its own with default options.
TEST(ScenarioRunnerSeed, TheSameSeedGivesTheSameRun) {
    registerTestTypes();
    // Builds a complete runtime for each call, so nothing but the seed can make two results
    // differ.
    auto rollWith = [](uint64_t seed) {
        RuntimeOptions options;
        options.seed = seed;
        Runtime runtime(options);
        runtime.world().scenes().setFolder("/nonexistent");
        runtime.world().scenes().addText("Test.json", kScene);
        ScenarioRunner runner(runtime);
        // Rolls twice with frames in between. The second roll replaces the first, so the value
        // compared depends on the random sequence staying in step across frames and not just on
        // its first number.
        auto p =
            parseScenario("scene Test\nframes 5\ncall /Root Jumper.Roll\nframes 5\ncall /Root Jumper.Roll\n");
        EXPECT_TRUE(runner.run(p.script).passed());
        auto* jumper = runtime.world().find("/Root")->get<Jumper>();
        return jumper->roll;
    };
    EXPECT_EQ(rollWith(7), rollWith(7));
    EXPECT_NE(rollWith(7), rollWith(8));
}

}  // namespace
}  // namespace fd
