/*
 * Checks how input sources are merged into one state per sample. A test changes what a scripted
 * source or a fake device holds, calls sample(), and only then reads axes, buttons and keys, since
 * the reads answer from the last sample. Pressed and released come from comparing one sample with
 * the one before, so the number of sample() calls between two checks matters. Warnings are counted
 * in the process-wide log record, which the fixture empties before each of its tests. The last two
 * tests need no Input: they check the text form of script commands and the key names.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/input/scripted_input.h"

namespace fd {
namespace {

// A device that offers whatever the test sets on it.
class FakeDevice : public InputSource {
public:
    // Offers the same lists again at each sample, since nothing here clears them. A test therefore
    // has to empty a list itself to let go.
    void contribute(InputContribution& frame) override {
        for (const auto& [name, value] : axes) frame.offerAxis(name, value);
        for (const auto& name : buttons) frame.holdButton(name);
    }
    std::vector<std::pair<std::string, float>> axes;
    std::vector<std::string> buttons;
};

// Counts over the whole record, so the number means something only because SetUp has cleared it.
// The comparison adds 1 for a warning and 0 for other lines.
size_t warnings() {
    size_t n = 0;
    for (const auto& line : log::record()) n += line.level == LogLevel::Warning;
    return n;
}

// The script is added before a test can add its own devices, which makes it the first source. The
// tie case in the merging test depends on that order.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Echo is a global switch, so TearDown has to turn it on again for the tests that run
        // later.
        log::setEcho(false);
        log::clearRecord();
        input.addSource(script);
    }
    void TearDown() override { log::setEcho(true); }

    Input input;
    ScriptedInput script;
};

TEST_F(InputTest, NothingReadsAsHeldBeforeTheFirstSample) {
    script.holdButton("Jump");
    script.holdKey(Key::W);
    script.holdAxis("Vertical", 1);
    EXPECT_FALSE(input.button("Jump"));
    EXPECT_FALSE(input.buttonDown("Jump"));
    EXPECT_FALSE(input.keyDown(Key::W));
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    // The holds made above become visible here, and as a fresh press, because nothing was held
    // before.
    input.sample();
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_TRUE(input.keyDown(Key::W));
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
}

// Each pattern is what the script holds at each sample; pressed and released must show on exactly the
// frame the hold starts or ends, for buttons and keys alike.
TEST_F(InputTest, PressedAndReleasedLastExactlyOneFrame) {
    const char* patterns[] = {"1", "10", "01", "0110", "1011", "111000111", "0101010"};
    for (const std::string pattern : patterns) {
        SCOPED_TRACE(pattern);
        // A new Input and script for each pattern, so that a hold left by the last one cannot hide
        // an edge. It also makes the starting value '0' of previous true.
        Input fresh;
        ScriptedInput s;
        fresh.addSource(s);
        char previous = '0';
        // Runs one frame past the end of the pattern, read as released, so a pattern that ends
        // held shows its release too. "1" gives pressed on frame 0 and released on frame 1.
        for (size_t frame = 0; frame < pattern.size() + 1; ++frame) {
            const char held = frame < pattern.size() ? pattern[frame] : '0';
            if (held == '1') {
                s.holdButton("Sprint");
                s.holdKey(Key::LeftShift);
            } else {
                s.releaseButton("Sprint");
                s.releaseKey(Key::LeftShift);
            }
            fresh.sample();
            // The expected edges come from the pattern alone. "1011" is pressed on frames 0 and 2,
            // released on frames 1 and 4, and merely held on frame 3.
            const bool down = held == '1' && previous == '0';
            const bool up = held == '0' && previous == '1';
            EXPECT_EQ(fresh.button("Sprint"), held == '1') << "frame " << frame;
            EXPECT_EQ(fresh.buttonDown("Sprint"), down) << "frame " << frame;
            EXPECT_EQ(fresh.buttonUp("Sprint"), up) << "frame " << frame;
            EXPECT_EQ(fresh.key(Key::LeftShift), held == '1') << "frame " << frame;
            EXPECT_EQ(fresh.keyDown(Key::LeftShift), down) << "frame " << frame;
            EXPECT_EQ(fresh.keyUp(Key::LeftShift), up) << "frame " << frame;
            previous = held;
        }
    }
}

TEST_F(InputTest, ATapIsHeldForExactlyOneFrame) {
    script.tapButton("Fire1");
    script.tapKey(Key::Escape);
    input.sample();
    EXPECT_TRUE(input.button("Fire1") && input.buttonDown("Fire1"));
    EXPECT_TRUE(input.key(Key::Escape) && input.keyDown(Key::Escape));
    input.sample();
    EXPECT_FALSE(input.button("Fire1"));
    EXPECT_TRUE(input.buttonUp("Fire1"));
    EXPECT_TRUE(input.keyUp(Key::Escape));
    // The third sample shows that the release edge, too, is gone after one frame.
    input.sample();
    EXPECT_FALSE(input.buttonUp("Fire1") || input.keyUp(Key::Escape) || input.key(Key::Escape));

    // Two taps before one sample are still one frame.
    script.tapButton("Jump");
    script.tapButton("Jump");
    input.sample();
    // If taps queued up, the second one would still hold the button at this sample.
    input.sample();
    EXPECT_FALSE(input.button("Jump"));

    // A tap on a held button shows no edge at all.
    script.holdButton("Jump");
    input.sample();
    script.tapButton("Jump");
    input.sample();
    // The tap is used up by the sample before. This one would show a release if the end of the tap
    // also ended the hold.
    input.sample();
    EXPECT_TRUE(input.button("Jump"));
    EXPECT_FALSE(input.buttonDown("Jump") || input.buttonUp("Jump"));
}

TEST_F(InputTest, SourcesMergeByLargestMagnitudeAndButtonsByAnyHolder) {
    FakeDevice stick, mouse;
    input.addSource(stick);
    input.addSource(mouse);
    struct Case {
        const char* what;
        float script, stick, mouse, expected;
    };
    const Case cases[] = {
        {"only one source pushes", 0, 0.4f, 0, 0.4f},
        {"a stronger negative wins", 0.5f, -0.8f, 0, -0.8f},
        {"the weaker push is hidden", 0.2f, 0.9f, -0.3f, 0.9f},
        {"a tie keeps the first source's value", -0.6f, 0.6f, 0, -0.6f},
        {"nobody pushes", 0, 0, 0, 0},
    };
    // The script's hold and both devices' lists are overwritten for each row, so no push carries
    // over from the row before. In the tie row -0.6 and 0.6 are equally strong, and the script's
    // -0.6 stays because it was added first.
    for (const auto& c : cases) {
        script.holdAxis("Horizontal", c.script);
        stick.axes = {{"Horizontal", c.stick}};
        mouse.axes = {{"Horizontal", c.mouse}};
        input.sample();
        EXPECT_EQ(input.axis("Horizontal"), c.expected) << c.what;
    }

    stick.buttons = {"Jump"};
    mouse.buttons = {"Jump"};
    // The last row left the script and the mouse at 0, so the stick alone supplies this 0.9. That
    // is why the axis must read 0 once the stick is removed.
    stick.axes = {{"Horizontal", 0.9f}};
    input.sample();
    // Both devices held the button at the sample before, so one letting go must not count as a
    // release.
    mouse.buttons.clear();
    input.sample();
    EXPECT_TRUE(input.button("Jump"));
    EXPECT_FALSE(input.buttonUp("Jump")) << "still held by the other source";
    input.removeSource(stick);
    input.sample();
    EXPECT_TRUE(input.buttonUp("Jump")) << "a removed source's buttons are released";
    EXPECT_EQ(input.axis("Horizontal"), 0.0f) << "and its axes fall back";
}

TEST_F(InputTest, StickAxesAreBoundedAndMouseAxesAreNot) {
    FakeDevice device;
    input.addSource(device);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The same kind of excess is treated by axis: 3 and -7 are cut to 1 and -1, while 12.5 on a
    // mouse axis passes whole. NaN needs its own case because comparisons with it are false.
    device.axes = {{"Horizontal", 3.0f}, {"Vertical", -7.0f}, {"Mouse X", 12.5f}, {"Mouse Y", nan}};
    input.sample();
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    EXPECT_EQ(input.axis("Vertical"), -1.0f);
    EXPECT_EQ(input.axis("Mouse X"), 12.5f);
    EXPECT_EQ(input.axis("Mouse Y"), 0.0f) << "a broken reading is ignored";
    device.axes.clear();
    input.sample();
    EXPECT_EQ(input.axis("Mouse X"), 0.0f) << "an axis nobody offers falls back to 0";
}

TEST_F(InputTest, UnknownNamesReadAsIdleAndAreLoggedOnce) {
    FakeDevice device;
    device.axes = {{"Mouse Z", 1.0f}};
    device.buttons = {"Fire2"};
    input.addSource(device);
    // Each round uses a wrong name seven times, two of them offered by the device and five asked
    // for by the test. That makes 21 uses, which must leave only four warnings. "horizontal" and
    // "jump" are wrong only in their case, so names are matched exactly.
    for (int i = 0; i < 3; ++i) {
        input.sample();
        EXPECT_EQ(input.axis("horizontal"), 0.0f);
        EXPECT_FALSE(input.button("jump"));
        EXPECT_FALSE(input.buttonDown("jump"));
        EXPECT_FALSE(input.buttonUp("Fire2"));
        EXPECT_EQ(input.axis("Mouse Z"), 0.0f);
    }
    EXPECT_EQ(warnings(), 4u) << "horizontal, jump, Mouse Z and Fire2, once each";
    EXPECT_TRUE(log::contains("\"horizontal\""));
    EXPECT_TRUE(log::contains("\"Fire2\""));
}

TEST_F(InputTest, TimelineCommandsLandOnTheirFrame) {
    // std::get throws if the line does not parse, so a mistyped command fails the test instead of
    // being skipped.
    const auto cmd = [](const char* line) { return std::get<InputCommand>(parseInputCommand(line)); };
    // The number is how many samples pass first: 0 lands on the very next sample and 2 on the
    // third, which is frame 2 in the table below. Two commands may share a frame, as the two at 3
    // do.
    script.after(0, cmd("hold axis Vertical 1"));
    script.after(2, cmd("tap button Jump"));
    script.after(3, cmd("release axis Vertical"));
    script.after(3, cmd("hold key E"));
    struct Expect {
        float vertical;
        bool jumpDown, eDown;
    };
    const Expect frames[] = {
        {1, false, false}, {1, false, false}, {1, true, false}, {0, false, true}, {0, false, false}};
    for (size_t f = 0; f < std::size(frames); ++f) {
        input.sample();
        EXPECT_EQ(input.axis("Vertical"), frames[f].vertical) << "frame " << f;
        EXPECT_EQ(input.buttonDown("Jump"), frames[f].jumpDown) << "frame " << f;
        EXPECT_EQ(input.keyDown(Key::E), frames[f].eDown) << "frame " << f;
    }
    // E was pressed on frame 3 and shows no edge on frame 4, yet it is still held until something
    // releases it.
    EXPECT_TRUE(input.key(Key::E));
    script.releaseAll();
    input.sample();
    EXPECT_TRUE(input.keyUp(Key::E));
}

// A script's keys steer and jump as the keyboard's do, so a keys-only walkthrough plays headless.
TEST_F(InputTest, HeldKeysSteerAndPressWhateverHoldsThem) {
    const auto cmd = [](const char* line) { return std::get<InputCommand>(parseInputCommand(line)); };
    script.after(0, cmd("hold key W"));
    script.after(0, cmd("hold key Left"));
    script.after(0, cmd("hold key Space"));
    script.after(0, cmd("hold key LeftShift"));
    input.sample();
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
    EXPECT_EQ(input.axis("Horizontal"), -1.0f);
    EXPECT_TRUE(input.button("Jump"));
    EXPECT_TRUE(input.button("Sprint"));
    // Four commands have already played, so a 0 here shows that the count starts from the call and
    // not from the first sample. W is still held, and S adds -1 to its 1.
    script.after(0, cmd("hold key S"));
    input.sample();
    EXPECT_EQ(input.axis("Vertical"), 0.0f) << "W and S together cancel out";
    script.after(0, cmd("hold axis Vertical 0.5"));
    input.sample();
    EXPECT_EQ(input.axis("Vertical"), 0.5f) << "a stick still counts where the keys cancel";
}

TEST(InputCommandText, ReadsEveryFormAndExplainsMistakes) {
    using A = InputCommand::Action;
    using T = InputCommand::Target;
    // The key column matters only in rows that target a key. The other rows fill it with Escape,
    // and it is not compared for them.
    struct Good {
        const char* line;
        A action;
        T target;
        std::string name;
        Key key;
        float value;
    };
    const Good good[] = {
        {"hold axis Horizontal -0.5", A::Hold, T::Axis, "Horizontal", Key::Escape, -0.5f},
        {"hold axis Mouse X 3", A::Hold, T::Axis, "Mouse X", Key::Escape, 3.0f},
        {"  release   axis  Mouse Y ", A::Release, T::Axis, "Mouse Y", Key::Escape, 0.0f},
        {"hold button Sprint", A::Hold, T::Button, "Sprint", Key::Escape, 0.0f},
        {"tap button Fire1", A::Tap, T::Button, "Fire1", Key::Escape, 0.0f},
        {"release key LeftShift", A::Release, T::Key, "LeftShift", Key::LeftShift, 0.0f},
        {"tap key Digit7", A::Tap, T::Key, "Digit7", Key::Digit7, 0.0f},
        {"tap window", A::Tap, T::Window, "", Key::Escape, 0.0f},
    };
    for (const auto& g : good) {
        const auto parsed = parseInputCommand(g.line);
        // The parser returns either a command or an error text. The text is read only when the
        // assertion fails, so std::get does not throw on a good line.
        ASSERT_TRUE(std::holds_alternative<InputCommand>(parsed))
            << g.line << ": " << std::get<std::string>(parsed);
        const auto& c = std::get<InputCommand>(parsed);
        EXPECT_EQ(c.action, g.action) << g.line;
        EXPECT_EQ(c.target, g.target) << g.line;
        EXPECT_EQ(c.name, g.name) << g.line;
        if (g.target == T::Key) {
            EXPECT_EQ(c.key, g.key) << g.line;
        }
        EXPECT_EQ(c.value, g.value) << g.line;
    }
    // Checked apart from the table, which has no columns for width and height.
    const auto resize = parseInputCommand("resize window 1000 600");
    ASSERT_TRUE(std::holds_alternative<InputCommand>(resize));
    EXPECT_EQ(std::get<InputCommand>(resize).action, A::Resize);
    EXPECT_EQ(std::get<InputCommand>(resize).target, T::Window);
    EXPECT_EQ(std::get<InputCommand>(resize).width, 1000);
    EXPECT_EQ(std::get<InputCommand>(resize).height, 600);

    struct Bad {
        const char* line;
        const char* messageHas;
    };
    // Each row needs only a fragment of the message. Zero sizes, trailing words, "nan" and names
    // in the wrong case are errors, and a wrong target for resize is reported even when two sizes
    // follow it.
    const Bad bad[] = {
        {"", "expected hold, release, tap or resize"},
        {"press button Jump", "expected hold, release, tap or resize"},
        {"resize key W 10 10", "only the window is resized"},
        {"resize window 1000", "expected the width and height"},
        {"resize window 1000 0", "expected the width and height"},
        {"resize window 1000 600 2", "expected the width and height"},
        {"resize window wide 600", "expected the width and height"},
        {"hold stick Horizontal 1", "expected axis, button, key or window"},
        {"hold window", "not held or released"},
        {"tap window Escape", "nothing follows"},
        {"hold axis Horizontal", "expected an axis name and a value"},
        {"hold axis Horizontal fast", "\"fast\" is not a number"},
        {"hold axis Horizontal nan", "is not a number"},
        {"hold axis Sideways 1", "unknown axis \"Sideways\""},
        {"tap axis Horizontal 1", "not tapped"},
        {"hold button", "expected a name"},
        {"hold button Fire2", "unknown button \"Fire2\""},
        {"tap key Esc", "unknown key \"Esc\""},
        {"tap key escape", "unknown key \"escape\""},
    };
    for (const auto& b : bad) {
        const auto parsed = parseInputCommand(b.line);
        // Must come before the std::get below, which would throw if the line had parsed as a
        // command.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << b.line;
        EXPECT_NE(std::get<std::string>(parsed).find(b.messageHas), std::string::npos)
            << b.line << " gave: " << std::get<std::string>(parsed);
    }
}

TEST(KeyNames, EveryKeyHasAUniqueNameThatReadsBack) {
    std::set<std::string_view> seen;
    // Casting each index to a key relies on the keys being numbered from 0 to kKeyCount - 1
    // without gaps.
    for (size_t i = 0; i < kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        const auto name = keyName(key);
        // insert reports false in second when the name is already there, which is how a duplicate
        // is caught.
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(keyFromName(name), key) << name;
    }
    // The loop would accept any consistent set of names, so a few are pinned to the spelling that
    // scripts use.
    EXPECT_EQ(keyName(Key::Escape), "Escape");
    EXPECT_EQ(keyName(Key::Digit0), "Digit0");
    EXPECT_EQ(keyName(Key::F12), "F12");
    EXPECT_EQ(keyFromName("Return"), Key::Return);
}

}  // namespace
}  // namespace fd
