#pragma once
// A scenario script: one command a line, read in full before anything runs, so a script with a
// mistake is refused with every wrong line named instead of failing half-way through a run.
// docs/scenarios.md is the reference of the language; in short:
//
//   # comment
//   scene MainMenu                           # load at once and run its first frame
//   press /Canvas/PlayButton
//   until scene Inappurchase within 3
//   hold axis Vertical 1
//   seconds 2
//   expect text "/Canvas/Score Label" "120"
//   use steps/level_start.scenario 3 1000   # the steps of another file, $1 and $2 standing for 3, 1000
//
// Values are numbers, true/false or double-quoted strings (\" and \\ escape). A path or name with
// blanks in it is written quoted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/input/scripted_input.h"

namespace fd {

// Something a script checks of the running game: after `expect`, inside `until ... within S`.
struct Expectation {
    enum class Kind {
        Active,
        Exists,
        Enabled,
        Text,
        Fill,
        Position,
        Field,
        Scene,
        TimeScale,
        Log,
        Played,
        Opened,
        Pref,
        Quit,
        Focused,
        Window
    };
    // What a Window expectation reads of the game's window.
    enum class WindowAspect { Size, Fullscreen, Vsync };
    Kind kind = Kind::Active;
    bool negated = false;   // written `not ...`: holds when the state is otherwise
    std::string path;       // the object, for the kinds that read one
    std::string component;  // Enabled, Field
    std::string member;     // Field
    std::string text;       // Text, Scene, Log, Played (the clip), Opened (the link), Pref (the key)
    bool flag = false;      // Active, Enabled, Window (fullscreen, vsync)
    WindowAspect aspect = WindowAspect::Size;  // Window
    glm::ivec2 size{0};                        // Window (size)
    Vec3 position{0};
    float number = 0;  // Fill, TimeScale, Played (the volume), Pref
    bool hasNumber = false;
    float tolerance = 0;
    CallArg value;       // Field: compared as a number when both sides are numbers, else as text
    std::string source;  // as written, for messages
};

struct ScenarioStep {
    enum class Kind {
        Scene,
        DataFresh,
        PrefSet,
        Frames,
        Until,
        Input,
        Press,
        Activate,
        Deactivate,
        Enable,
        Disable,
        Place,
        Set,
        Call,
        Expect,
        Show,
    };
    Kind kind = Kind::Frames;
    int line = 0;        // in the script's own file; a used file's steps carry the `use` line's
    std::string origin;  // "FILE:LINE" where a step from a used file is written, else empty
    std::string source;  // the line as written, without its comment
    std::string path;    // object path, or the scene name for Scene, or the key for PrefSet
    std::string component;
    std::string member;  // field or operation
    int frames = 0;      // Frames (seconds are turned into frames), Until (the most frames to wait)
    int number = 0;      // PrefSet
    Vec3 position{0};
    CallArg value;  // Set, Call (none when the call has no argument)
    InputCommand input;
    Expectation expectation;
};

struct ScenarioScript {
    std::string file;  // for messages; may be empty
    std::vector<ScenarioStep> steps;
};

struct ScenarioError {
    int line = 0;
    std::string message;
};

struct ParsedScenario {
    ScenarioScript script;
    std::vector<ScenarioError> errors;  // empty when the script may run
    bool ok() const { return errors.empty(); }
};

// Headless frames are this long; `seconds S` is S of them per second.
inline constexpr int kScenarioFramesPerSecond = 60;
inline constexpr float kScenarioFrameSeconds = 1.0f / kScenarioFramesPerSecond;

// Text alone reads no other file: a `use` line in it is a mistake.
ParsedScenario parseScenario(std::string_view text, std::string file = {});
// The file read and parsed, with the files its `use` lines name (relative to the file using them);
// an unreadable file is one error at line 0. A used file that is missing, cannot be read, is wrong
// or uses a file that is using it (a circle) is one mistake of the `use` line.
ParsedScenario readScenarioFile(const std::string& path);

// "file:line: message", or "line N: message" when the file has no name.
std::string describeAt(const std::string& file, int line, const std::string& message);

// Text written so that a script reads it back as that same text: in double quotes, with quotes
// and backslashes escaped. For scripts made by programs (presets, replays) and for messages.
std::string scenarioQuoted(std::string_view text);
// A value for `set` as a person would type it: numbers and true/false stay as they are, anything
// else becomes quoted text.
std::string scenarioValue(std::string_view value);

}  // namespace fd
