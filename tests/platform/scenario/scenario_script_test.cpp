// Reading scenario scripts: what a line means, and the message a wrong line is refused with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/excerpt.h"
#include "platform/scenario/scenario_script.h"
#include "support/temp_folder.h"

namespace fd {
namespace {

// Parses a line that must be right and must give exactly one step, then hands that step back. The
// checks are EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
// function that returns one.
ScenarioStep only(std::string_view line) {
    ParsedScenario p = parseScenario(line);
    EXPECT_TRUE(p.ok()) << line << ": " << (p.errors.empty() ? "" : p.errors[0].message);
    EXPECT_EQ(p.script.steps.size(), 1u) << line;
    // After a failed parse an empty step is returned, so the caller's checks fail in the ordinary
    // way instead of reading past the end of the list.
    return p.script.steps.empty() ? ScenarioStep{} : p.script.steps[0];
}

TEST(ScenarioScript, QuotedPathsAndTextsKeepBlanksEscapesAndHashes) {
    auto s = only(R"(expect text "/Canvas/Play Button" "Say \"hi\" # \\o/"  # the label)");
    EXPECT_EQ(s.kind, ScenarioStep::Kind::Expect);
    EXPECT_EQ(s.expectation.kind, Expectation::Kind::Text);
    EXPECT_EQ(s.expectation.path, "/Canvas/Play Button");
    EXPECT_EQ(s.expectation.text, R"(Say "hi" # \o/)");
}

// The 0.5 before `within` is the volume of the expectation and the 1.5 after it is the limit, so
// the two numbers must not be mixed up.
TEST(ScenarioScript, UntilTakesAnyExpectationAndTurnsSecondsIntoFrames) {
    auto s = only("until not played click 0.5 within 1.5");
    EXPECT_EQ(s.kind, ScenarioStep::Kind::Until);
    // Sixty frames make a second: 1.5 x 60 = 90.
    EXPECT_EQ(s.frames, 90);
    EXPECT_TRUE(s.expectation.negated);
    EXPECT_EQ(s.expectation.kind, Expectation::Kind::Played);
    EXPECT_EQ(s.expectation.text, "click");
    EXPECT_TRUE(s.expectation.hasNumber);
    EXPECT_FLOAT_EQ(s.expectation.number, 0.5f);

    EXPECT_EQ(only("seconds 0.5").frames, 30);
    // Zero is a valid length for `seconds`, while `until` refuses a limit of 0.
    EXPECT_EQ(only("seconds 0").frames, 0);
    EXPECT_EQ(only("frames 7").frames, 7);
}

TEST(ScenarioScript, ValuesKeepTheirKind) {
    struct Case {
        const char* line;
        size_t kind;  // index in CallArg's variant
    };
    // The index tells the kinds apart: 0 for no value, 1 for a whole number, 2 for a number with a
    // fraction or exponent, 3 for true or false, 4 for text. The way a value is written decides:
    // 1e3 is a whole amount but has kind 2, and "3" in quotes is text. Reordering the variant's
    // types breaks this table and the next test's.
    const Case cases[] = {
        {"set /A B.f 3", 1},    {"set /A B.f -3", 1},    {"set /A B.f 2.5", 2}, {"set /A B.f 1e3", 2},
        {"set /A B.f true", 3}, {"set /A B.f \"3\"", 4}, {"call /A B.Op", 0},   {"call /A B.Op false", 3},
    };
    for (const auto& c : cases) {
        auto s = only(c.line);
        EXPECT_EQ(s.value.value.index(), c.kind) << c.line;
        EXPECT_EQ(s.path, "/A") << c.line;
        EXPECT_EQ(s.component, "B") << c.line;
    }
    // Two numbers follow the member: the first is the value to compare with, the second the
    // tolerance.
    auto field = only("expect field /A Jumper.Speed 2.5 0.1");
    EXPECT_EQ(field.expectation.component, "Jumper");
    EXPECT_EQ(field.expectation.member, "Speed");
    EXPECT_FLOAT_EQ(field.expectation.tolerance, 0.1f);
}

TEST(ScenarioScript, WrittenValuesReadBackAsTheyWereMeant) {
    // What a program writes for a preset must come back as the same kind, and text as the same text.
    struct Case {
        const char* value;
        size_t kind;  // index in CallArg's variant
    };
    // The text cases are the ones that could be mistaken for something else. "12abc" starts like a
    // number, "3 " would lose its blank without quotes, the empty text would vanish from the line,
    // and the last one holds quotes, a backslash and a #.
    const Case cases[] = {
        {"3", 1},    {"-2.5", 2},        {"1e3", 2},
        {"true", 3}, {"hello world", 4}, {"12abc", 4},
        {"", 4},     {"3 ", 4},          {R"(say "hi" \o/ # not a comment)", 4},
    };
    for (const auto& c : cases) {
        // The path goes through scenarioQuoted because of its blank. The value goes through
        // scenarioValue, which has to leave numbers and true bare and put quotes around the rest,
        // or the kinds would change on reading.
        const std::string line =
            "set " + scenarioQuoted("/Canvas/Play Button") + " B.f " + scenarioValue(c.value);
        auto s = only(line);
        EXPECT_EQ(s.path, "/Canvas/Play Button") << line;
        EXPECT_EQ(s.value.value.index(), c.kind) << line;
        // Text must come back exactly as it was. For numbers and booleans the kind alone is
        // compared, and std::get for a string would throw on them.
        if (c.kind == 4) {
            EXPECT_EQ(std::get<std::string>(s.value.value), c.value) << line;
        }
    }
}

TEST(ScenarioScript, InputNamesMayBeQuotedOrBare) {
    // Without quotes the name has two words, so the parser has to take the last word as the value
    // and everything between `axis` and it as the name.
    for (const char* line : {"hold axis \"Mouse X\" -0.5", "hold axis Mouse X -0.5"}) {
        auto s = only(line);
        EXPECT_EQ(s.kind, ScenarioStep::Kind::Input);
        EXPECT_EQ(s.input.name, "Mouse X") << line;
        EXPECT_FLOAT_EQ(s.input.value, -0.5f) << line;
    }
    // Key names are looked up while parsing, which is why a wrong one such as Banana is a parse
    // error and not a failure of the run.
    EXPECT_EQ(only("tap key Escape").input.key, Key::Escape);
}

TEST(ScenarioScript, PrefExpectIsThePrefExpectation) {
    // A second spelling of `expect pref Level 3`. It gives an ordinary Expect step, so the runner
    // needs no case of its own for it.
    auto s = only("pref expect Level 3");
    EXPECT_EQ(s.kind, ScenarioStep::Kind::Expect);
    EXPECT_EQ(s.expectation.kind, Expectation::Kind::Pref);
    EXPECT_EQ(s.expectation.text, "Level");
    EXPECT_EQ(s.expectation.number, 3);
}

TEST(ScenarioScript, WrongLinesAreRefusedWithWhatWasExpected) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is a part of the full error. What stands before the first colon names the
    // command, and for `expect` the name of the expectation follows, as in "expect: active:
    // expected true or false". A word that was written in quotes is quoted again in the message,
    // which is how "true" is told from true.
    const Case cases[] = {
        {"jump", "unknown command jump"},
        {"\"scene\" Main", "expected a command, got \"scene\""},
        {"scene", "scene: expected a scene name at the end of the line"},
        {"scene Main Menu", "scene: unexpected Menu after the end of the command"},
        {"data stale", "data: expected fresh, got stale"},
        {"pref get Level", "pref: expected set or expect, got get"},
        {"pref set Level x", "pref set: expected a whole number, got x"},
        {"pref set Level 1.5", "expected a whole number, got 1.5"},
        {"frames ten", "frames: expected a whole number of frames (0 or more), got ten"},
        {"frames -1", "frames: expected a whole number of frames (0 or more), got -1"},
        {"frames 2.5", "frames: expected a whole number of frames"},
        {"seconds soon", "seconds: expected a number of seconds (0 or more), got soon"},
        {"seconds -2", "seconds: expected a number of seconds (0 or more), got -2"},
        {"until active /A true", "until: expected `until EXPECTATION within SECONDS`"},
        {"until active /A true within 0", "until: expected a number of seconds above 0 after within, got 0"},
        {"until active /A true within later", "above 0 after within, got later"},
        {"until jumps within 2", "until: unknown expectation jumps"},
        {"expect", "expect: expected an expectation"},
        {"expect not", "expect: expected an expectation"},
        {"expect active /A maybe", "expect: active: expected true or false, got maybe"},
        {"expect active /A \"true\"", "active: expected true or false, got \"true\""},
        {"expect active A true", "active: expected an object path such as /Canvas/Button, got A"},
        {"expect active / true", "active: expected an object path"},
        {"expect active /A true false", "active: unexpected false after the end of the command"},
        {"expect enabled /A true", "enabled: expected true or false at the end of the line"},
        {"expect text /A", "text: expected the text, in quotes at the end of the line"},
        {"expect text /A \"open", "a string is not closed with \""},
        {"expect text /A \"a\\nb\"", "unknown escape \\n in a string"},
        {"expect log \"a\"b", "expected a blank after the closing \" of \"a\""},
        {"expect log a\"b", "a \" inside the word \"a\" (quote the whole word)"},
        {"expect fill /A half", "fill: expected a fill amount, got half"},
        {"expect fill /A 0.5 -1", "fill: expected a tolerance (a number of at least 0), got -1"},
        {"expect position /A 1 2", "position: expected Z, a number at the end of the line"},
        {"expect field /A Image 1", "field: expected COMPONENT.FIELD, got Image"},
        {"expect field /A .x 1", "field: expected COMPONENT.FIELD, got .x"},
        {"expect field /A Image.fillAmount", "field: expected the value at the end of the line"},
        {"expect field /A Image.sprite none",
         "field: expected the value (a number, true, false or a quoted string)"},
        {"expect timescale", "timescale: expected a time scale at the end of the line"},
        {"expect pref Level", "pref: expected a whole number at the end of the line"},
        {"expect played", "played: expected a clip name at the end of the line"},
        {"expect played click loud", "played: expected a volume, got loud"},
        {"expect quit now", "quit: unexpected now"},
        {"expect window", "window: expected size, fullscreen or vsync at the end of the line"},
        {"expect window tall", "window: expected size, fullscreen or vsync, got tall"},
        {"expect window size 800", "window: expected a height in pixels at the end of the line"},
        {"expect window size 0 600", "window: expected a width in pixels, got 0"},
        {"expect window vsync on", "window: expected true or false, got on"},
        {"expect window fullscreen true false", "window: unexpected false after the end of the command"},
        {"hold axis Horizontal", "expected an axis name and a value"},
        {"tap axis Horizontal", "an axis is held and released, not tapped"},
        {"hold key Banana", "unknown key \"Banana\""},
        {"press", "press: expected an object path such as /Canvas/Button at the end of the line"},
        {"place /A 1 2 three", "place: expected Z, a number, got three"},
        {"set /A Text.text", "set: expected the value at the end of the line"},
        {"call /A Button", "call: expected COMPONENT.OPERATION, got Button"},
        {"call /A Button.Press 1 2", "call: unexpected 2 after the end of the command"},
    };
    for (const auto& c : cases) {
        ParsedScenario p = parseScenario(c.line);
        // One wrong line gives one error, even where more could be said about it. Stopping here
        // also keeps errors[0] from being read when the list is empty.
        ASSERT_EQ(p.errors.size(), 1u) << c.line;
        EXPECT_EQ(p.errors[0].line, 1) << c.line;
        EXPECT_NE(p.errors[0].message.find(c.message), std::string::npos)
            << c.line << "\n  got:  " << p.errors[0].message << "\n  want: " << c.message;
        // A refused line must leave no half-filled step behind that a runner could carry out.
        EXPECT_TRUE(p.script.steps.empty()) << c.line;
    }
}

// A file that is no script at all (a picture, random bytes) is refused without echoing it: each
// error quotes a short excerpt with anything unprintable written as \xNN.
TEST(ScenarioScript, ErrorsQuoteAShortPrintableExcerptOfWhatIsWrong) {
    std::string junk;
    // 37 is odd, so each run of 256 values goes through every byte once, starting 11, 48, 85. The
    // junk therefore holds zero bytes, quotes, # and line breaks, the first of those at index 83.
    for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 37 + 11) % 256));
    const std::string lines[] = {
        junk,                                  // an unknown command
        "frames " + junk,                      // a bad number
        "expect text /A \"" + junk + "\"\"x",  // a string closed too early
        "hold key " + junk,                    // an unknown key
        "seconds \x01\x02",
    };
    for (const auto& line : lines) {
        // Names the failing input by its first 12 bytes, as the whole line can be over 5000 bytes
        // long.
        SCOPED_TRACE(line.substr(0, 12));
        ParsedScenario p = parseScenario(line);
        // Asks for at least one error instead of exactly one, because the line breaks within the
        // junk split it into several lines that can each be wrong.
        ASSERT_FALSE(p.errors.empty());
        for (const auto& e : p.errors) {
            // Sixty bytes written as \xNN take 240 characters, so 400 leaves room for the wording
            // around an excerpt but not for the junk itself.
            EXPECT_LT(e.message.size(), 400u) << e.message;
            // The range also refuses tabs, line breaks and bytes from 0x80 up, whether char is
            // signed or not: as signed values those bytes are negative and fall below 0x20.
            for (char c : e.message)
                ASSERT_TRUE(c >= 0x20 && c < 0x7f) << "an unprintable byte in: " << e.message;
        }
    }
    // A tab is byte 9, written with two hex digits.
    EXPECT_EQ(printableExcerpt("a\tb"), "a\\x09b");
    // One character over the limit of 60 is enough to have the text cut and marked with dots.
    EXPECT_EQ(printableExcerpt(std::string(61, 'x')), std::string(60, 'x') + "...");
}

TEST(ScenarioScript, EveryWrongLineIsNamedAndCommentsKeepTheCount) {
    // Mixes what can upset the count: a comment, a blank line, indentation, both kinds of line
    // ending and a last line with no ending at all.
    ParsedScenario p = parseScenario(
        "# a walk\n"
        "\n"
        "scene Main\n"
        "frames x\n"
        "   # indented comment\r\n"
        "\tpress /A\r\n"
        "press B\n"
        "expect scene Main");
    ASSERT_EQ(p.errors.size(), 2u);
    EXPECT_EQ(p.errors[0].line, 4);
    EXPECT_EQ(p.errors[1].line, 7);
    // The right lines around the wrong ones are still kept as steps, with the numbers they have in
    // the text: 3, 6 and 8.
    ASSERT_EQ(p.script.steps.size(), 3u);
    EXPECT_EQ(p.script.steps[0].line, 3);
    EXPECT_EQ(p.script.steps[1].line, 6);
    // The line ends in \r\n, and the \r must not become part of the path.
    EXPECT_EQ(p.script.steps[1].path, "/A");
    EXPECT_EQ(p.script.steps[2].line, 8);
    EXPECT_EQ(describeAt("walk.scenario", 4, "frames: ..."), "walk.scenario:4: frames: ...");
}

TEST(ScenarioScript, AnUnreadableFileIsOneError) {
    ParsedScenario p = readScenarioFile("/nonexistent/walk.scenario");
    ASSERT_EQ(p.errors.size(), 1u);
    // The file name is kept even though nothing could be read, so a caller can still say which
    // file the error is about.
    EXPECT_EQ(p.script.file, "/nonexistent/walk.scenario");
    EXPECT_NE(p.errors[0].message.find("cannot read"), std::string::npos);
}

// Script files written in a folder of their own for the `use` cases; removed with the fixture.
class ScenarioFiles : public ::testing::Test {
protected:
    // Creates the steps folder up front: write opens files but makes no folders, and the `use
    // steps` case needs a folder to be refused.
    ScenarioFiles() : dir_(folder_.path()) { std::filesystem::create_directories(dir_ / "steps"); }

    // Returns the full path, ready for readScenarioFile. The stream is a temporary that closes at
    // the end of its statement, so the text is on disk before the path is handed out. Writing a
    // name again replaces the earlier file.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }

    // Must be declared before dir_, which is a reference initialised from it.
    const test::TempFolder folder_{"fd_use"};
    const std::filesystem::path& dir_;
};

TEST_F(ScenarioFiles, AUsedFileRunsItsStepsInPlaceWithItsValues) {
    // Run with the values 3 and "Day Scene", so $1 fills the number here and $2 is passed on to
    // scene.scenario, where it becomes that file's own $1.
    write("steps/open.scenario", "data fresh\npref set Level $1\nuse scene.scenario $2\n");
    write("steps/scene.scenario", "# the scene alone\nscene $1\n");
    std::string main =
        write("main.scenario", "frames 1\nuse steps/open.scenario 3 \"Day Scene\"\nframes 2\n");
    ParsedScenario p = readScenarioFile(main);
    ASSERT_TRUE(p.ok()) << p.errors[0].message;
    // Five steps in order: frames 1, then data, pref and scene from the used files, then frames 2.
    // A `use` line leaves no step of its own.
    ASSERT_EQ(p.script.steps.size(), 5u);
    EXPECT_EQ(p.script.steps[2].number, 3) << "$1 stands for the first value";
    // The blank in the name shows that a value stays one word when it is put in, at both levels.
    EXPECT_EQ(p.script.steps[3].path, "Day Scene") << "a value passed on through a second use";
    // A used step carries two places: line is where the main script asked for it, and origin is
    // the file and line where it is written.
    for (int i : {1, 2, 3}) EXPECT_EQ(p.script.steps[i].line, 2) << "the using line's number";
    EXPECT_EQ(p.script.steps[2].origin, (dir_ / "steps/open.scenario").string() + ":2");
    EXPECT_EQ(p.script.steps[3].origin, (dir_ / "steps/scene.scenario").string() + ":2")
        << "a path is taken from the folder of the file that uses it";
    // Steps written in the main script itself have no origin, which is how they are told from used
    // ones.
    EXPECT_TRUE(p.script.steps[4].origin.empty());
    EXPECT_EQ(p.script.steps[4].line, 3);
}

TEST_F(ScenarioFiles, AUseThatCannotBeFollowedIsOneMistakeOfItsLine) {
    // The valid first line would leave a step behind if a file that fails later were kept in part.
    write("a.scenario", "frames 1\nuse b.scenario\n");
    write("b.scenario", "use a.scenario\n");
    write("self.scenario", "use self.scenario\n");
    // Two mistakes around one valid line. Both must appear in the single error of the `use` line,
    // which is why the table lists this file twice.
    write("wrong.scenario", "frames x\nframes 1\npress B\n");
    write("values.scenario", "pref set Level $2\n");
    // One byte over 1 MiB. Being all #, it would read as a harmless comment, so its size is the
    // only reason to refuse it.
    write("huge.scenario", std::string((1 << 20) + 1, '#'));
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"use missing.scenario", "missing.scenario: cannot read the scenario file"},
        {"use steps", "steps: this is a folder, not a scenario file"},
        {"use a.scenario", "use each other in a circle (a.scenario -> b.scenario -> a.scenario)"},
        {"use self.scenario", "in a circle (self.scenario -> self.scenario)"},
        {"use wrong.scenario", "wrong.scenario:1: frames: expected a whole number"},
        {"use wrong.scenario", "wrong.scenario:3: press: expected an object path"},
        {"use values.scenario 7", "$2: this file was given 1 value"},
        {"use huge.scenario", "larger than 1 MiB"},
        {"use", "use: expected a scenario file to use"},
        {"pref set Level $1", "$1: only a file named by `use FILE VALUE...` has values"},
    };
    for (const auto& c : cases) {
        ParsedScenario p =
            readScenarioFile(write("main.scenario", std::string("frames 1\n") + c.line + "\n"));
        ASSERT_EQ(p.errors.size(), 1u) << c.line;
        EXPECT_EQ(p.errors[0].line, 2) << c.line;
        EXPECT_NE(p.errors[0].message.find(c.message), std::string::npos)
            << c.line << "\n  got:  " << p.errors[0].message << "\n  want: " << c.message;
        EXPECT_EQ(p.script.steps.size(), 1u) << c.line << ": nothing of the used file is kept";
    }
    // The name given lies in the folder that does hold a.scenario, so the error comes from the
    // script being text and not from a file that cannot be found.
    ParsedScenario text = parseScenario("use a.scenario\n", (dir_ / "x.scenario").string());
    ASSERT_EQ(text.errors.size(), 1u);
    EXPECT_NE(text.errors[0].message.find("only a scenario read from a file"), std::string::npos)
        << "a script given as text reads no files";
}

}  // namespace
}  // namespace fd
