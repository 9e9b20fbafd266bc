#pragma once
// Runs a parsed scenario script against one run of the game: fixed 1/60 s frames, scripted input,
// button presses by object path, and expectations checked between frames. The same script and
// seed give the same run.
//
//   Runtime runtime(options);
//   ScenarioRunner runner(runtime);
//   runner.setOutput(&std::cout);             // failures as they happen, and `show` lines
//   ScenarioResult result = runner.run(parseScenario(text, "walk.scenario").script);
//   return result.passed() ? 0 : 1;
//
// Every failure names its script line. A failed expectation or a refused command (a press on a
// button that cannot be pressed, a field that does not exist) is reported and the run goes on; a
// scene that cannot be loaded ends the run there, since nothing after it would mean anything.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/scenario/scenario_script.h"

namespace fd {

class Runtime;
class GameObject;
class Button;
struct InputCommand;

// The game's window as the window system has it, for `window` expectations: what a change of the
// player's settings did to the real window, not what the settings say.
struct ScenarioWindow {
    glm::ivec2 size{0};      // in window units
    glm::ivec2 drawable{0};  // the pixels drawn
    bool fullscreen = false;
    bool vsync = false;  // presenting waits for the display
};

// How a scenario's frames and a player's inputs reach the game. Without one the runner steps the
// runtime by fixed frames and feeds its scripted input; a window front end plays them as window
// events instead, so the script goes through the same devices a player's hands do.
class ScenarioPlayer {
public:
    virtual ~ScenarioPlayer() = default;
    // One fixed 1/60 s frame of the game.
    virtual void frame() = 0;
    // Empty when the input was given, else why it cannot be given this way.
    virtual std::string input(const InputCommand& command) = 0;
    // Presses a button the runner found pressable; empty when done, else why not.
    virtual std::string press(Button& button) = 0;
    // The window the game is shown in; none for a run without one.
    virtual std::optional<ScenarioWindow> window() const { return std::nullopt; }
};

struct ScenarioFailure {
    int line = 0;
    std::string message;
};

struct ScenarioResult {
    int expectations = 0;  // checked, `until` included
    int frames = 0;        // run
    std::vector<ScenarioFailure> failures;
    bool stopped = false;  // the run ended before the last line
    bool passed() const { return failures.empty() && !stopped; }
};

class ScenarioRunner {
public:
    // From now on every sound the world plays is recorded: the world's audio service (made silent
    // if there is none yet) keeps the record that `played` reads.
    explicit ScenarioRunner(Runtime& runtime);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    void setOutput(std::ostream* out) { out_ = out; }
    // Not owned; nullptr goes back to fixed frames and scripted input.
    void setPlayer(ScenarioPlayer* player) { player_ = player; }
    ScenarioResult run(const ScenarioScript& script);

    // Checks an expectation now: empty when it holds, else what was found instead. `played` and
    // `opened` look at what happened since their previous check, and so consume it.
    std::string check(const Expectation& expectation);

private:
    enum class Outcome { Held, NotHeld, Broken };
    struct Finding {
        Outcome outcome;
        std::string detail;
    };
    Finding evaluate(const Expectation& e);
    // Runs one step; false when the run must stop.
    bool step(const ScenarioStep& s, ScenarioResult& result);
    void frame(ScenarioResult& result);
    void fail(ScenarioResult& result, const ScenarioStep& s, const std::string& message);
    // "FILE:LINE: message", naming the used file's line too for a step written in one.
    std::string at(const ScenarioStep& s, const std::string& message) const;
    GameObject* find(const std::string& path, std::string& why) const;
    std::string describeObject(const GameObject& object) const;

    Runtime& runtime_;
    std::ostream* out_ = nullptr;
    ScenarioPlayer* player_ = nullptr;
    std::string file_;
    size_t logChecked_ = 0;  // log lines already searched for opened links
};

}  // namespace fd
