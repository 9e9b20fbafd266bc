// familyday --headless --monkey: random play. From a scene (the main menu unless --scene names
// another, with the --pref values stored first) it moves the stick and the camera, jumps, sprints,
// goes back and presses whatever button the screen offers, for --seconds of game frames, and fails
// when the game stands still with no way on, or the player cannot move (MoveWatch). Everything it does is a
// scenario line, run through the scenario runner, so --monkey-script FILE keeps the run as a scenario that
// replays it exactly (with the same --seed).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "app/front_ends.h"
#include "app/move_watch.h"
#include "level_flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace fd {
namespace {

constexpr float kDefaultSeconds = 90;
constexpr float kFrameSeconds = 1.0f / 60;
// Game time with nothing leading on before a run counts as stuck.
constexpr float kStuckSeconds = 30;
// Wall-clock time one step of the run may take before it counts as hung.
constexpr int kHangSeconds = 120;

std::vector<Button*> pressableButtons(World& world) {
    std::vector<Button*> out;
    for (Button* b : world.findAll<Button>())
        if (b->whyNotPressable().empty()) out.push_back(b);
    return out;
}

// Why nothing can lead on from here, or empty while something can: a button to press, or a level
// whose countdown runs (the stick moves the player, and the countdown's end leads to its popup).
std::string stuckReason(World& world, bool anyButton) {
    if (anyButton) return {};
    if (world.time().scale == 0) return "time frozen with no button on screen";
    if (auto* gm = world.findOne<GameManager>(); gm && gm->timerStart) return {};
    if (world.sceneName() == "Day_Scene") return "the level stands still: no countdown and no button";
    return "nothing on screen to press in " + world.sceneName();
}

class Monkey {
public:
    Monkey(Runtime& runtime, std::uint64_t seed) : runtime_(runtime), runner_(runtime), rng_(seed) {}

    // Runs one piece of script now and keeps it; false when the runner found a failure.
    bool run(const std::string& lines) {
        script_ += lines;
        ParsedScenario parsed = parseScenario(lines, "monkey");
        if (!parsed.ok()) {
            failure_ = "the monkey wrote a wrong line: " + parsed.errors.front().message + "\n" + lines;
            return false;
        }
        ScenarioResult result = runner_.run(parsed.script);
        frames_ += result.frames;
        if (!result.passed()) {
            failure_ = result.failures.empty() ? "the run stopped" : result.failures.front().message;
            return false;
        }
        return true;
    }

    // A random pause between two things the hands do.
    std::string pause() { return "frames " + std::to_string(pick(6, 45)) + "\n"; }

    // One random thing a player's hands might do now, with what the screen shows now.
    std::string nextAction() {
        World& world = runtime_.world();
        const auto buttons = pressableButtons(world);
        const int roll = pick(0, 99);
        // In menus there is little else to do than press; in play the hands are mostly on the stick.
        const bool inPlay = world.sceneName() == "Day_Scene";
        const int pressShare = inPlay ? 18 : 60;
        if (roll < pressShare && !buttons.empty()) {
            Button* b = buttons[static_cast<size_t>(pick(0, static_cast<int>(buttons.size()) - 1))];
            ++presses_;
            return "press " + scenarioQuoted(b->object().path()) + "\n";
        }
        const int kind = pick(0, 99);
        if (kind < 45) {
            const bool across = pick(0, 1);
            const std::string axis = across ? "Horizontal" : "Vertical";
            float& held = across ? stick_.x : stick_.y;
            if (pick(0, 4) == 0) {
                held = 0;
                return "release axis " + axis + "\n";
            }
            const std::string v = value();
            held = std::stof(v);
            return "hold axis " + axis + " " + v + "\n";
        }
        if (kind < 65) {
            const std::string axis = pick(0, 2) ? "\"Mouse X\"" : "\"Mouse Y\"";
            if (pick(0, 2) == 0) return "release axis " + axis + "\n";
            return "hold axis " + axis + " " + value() + "\n";
        }
        if (kind < 80) return "tap button Jump\n";
        if (kind < 95) return pick(0, 1) ? "hold button Sprint\n" : "release button Sprint\n";
        return "tap key Escape\n";
    }

    const std::string& script() const { return script_; }
    const std::string& failure() const { return failure_; }
    int frames() const { return frames_; }
    int presses() const { return presses_; }
    // Where the hands hold the stick now.
    Vec2 stick() const { return stick_; }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::string value() {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", std::uniform_real_distribution<double>(-1, 1)(rng_));
        return text;
    }

    Runtime& runtime_;
    ScenarioRunner runner_;
    std::mt19937_64 rng_;
    std::string script_;
    std::string failure_;
    int frames_ = 0;
    int presses_ = 0;
    Vec2 stick_{0};
};

// Ends the process when one step of the run takes longer than any frame could: a hang.
class HangWatch {
public:
    HangWatch() : thread_([this] { watch(); }) {}
    ~HangWatch() {
        done_ = true;
        thread_.join();
    }
    void beat() { ++beats_; }

private:
    void watch() {
        std::uint64_t last = beats_;
        auto since = std::chrono::steady_clock::now();
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::uint64_t now = beats_;
            if (now != last) {
                last = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(kHangSeconds)) {
                std::printf("monkey: HANG: one step ran for more than %d s\n", kHangSeconds);
                std::fflush(stdout);
                std::_Exit(kExitFailed);
            }
        }
    }
    std::atomic<bool> done_{false};
    std::atomic<std::uint64_t> beats_{0};
    std::thread thread_;
};

}  // namespace

int runMonkeyFrontEnd(const AppOptions& options) {
    log::setEcho(options.verbose);
    auto runtime = makeRuntime(options, true);
    const std::uint64_t seed = options.seed.value_or(1);
    const std::string scene = options.scene.empty() ? "MainMenu" : options.scene;
    const int budget = static_cast<int>((options.seconds.value_or(kDefaultSeconds)) / kFrameSeconds);

    std::string start = "# random play, seed " + std::to_string(seed) + "\ndata fresh\n";
    for (const auto& [key, value] : options.prefPresets)
        start += "pref set " + scenarioQuoted(key) + " " + std::to_string(value) + "\n";
    const std::string load = "scene " + scenarioQuoted(scene) + "\n";

    Monkey monkey(*runtime, seed);
    HangWatch hangs;
    MoveWatch moves;
    std::string problem;
    float stuckFor = 0;
    bool restarted = false;
    int lastFrames = 0;
    if (!monkey.run(start + load)) problem = monkey.failure();
    while (problem.empty() && monkey.frames() < budget) {
        hangs.beat();
        World& world = runtime->world();
        // The main menu's quit: a player would start the game again. Headless, the world runs on
        // after the request (a replay of the script does the same), so the start scene is loaded
        // again; the request stays standing, so later quits go unnoticed and play simply goes on.
        if (world.quitRequested() && !restarted) {
            restarted = true;
            if (!monkey.run("# the game asked to quit: started again\n" + load)) problem = monkey.failure();
            continue;
        }
        const std::string why = stuckReason(world, !pressableButtons(world).empty());
        const float since = static_cast<float>(monkey.frames() - lastFrames) * kFrameSeconds;
        stuckFor = why.empty() ? 0 : stuckFor + since;
        lastFrames = monkey.frames();
        if (stuckFor >= kStuckSeconds) {
            problem = "SOFT-LOCK: " + why + " for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s";
            break;
        }
        GameObject* steered = MoveWatch::steered(world);
        const GameManager* gm = GameManager::in(world);
        const bool driving = steered && gm && steered == gm->Car.get();
        if (const std::string trapped = moves.sample(steered, monkey.stick(), driving, since);
            !trapped.empty()) {
            problem = "SOFT-LOCK: " + trapped;
            break;
        }
        if (!monkey.run(monkey.nextAction()) || !monkey.run(monkey.pause())) problem = monkey.failure();
    }

    if (!options.monkeyScript.empty()) {
        std::ofstream out(options.monkeyScript);
        out << monkey.script();
        if (!out)
            std::printf("monkey: the script could not be written to %s\n", options.monkeyScript.c_str());
    }
    const std::string outcome = problem.empty() ? "passed" : "FAILED: " + problem;
    std::printf("monkey: seed %llu from %s: %s, %d frames, %d presses%s, ends in %s\n",
                static_cast<unsigned long long>(seed), scene.c_str(), outcome.c_str(), monkey.frames(),
                monkey.presses(), restarted ? ", started again after a quit" : "",
                runtime->world().sceneName().c_str());
    return problem.empty() ? kExitOk : kExitFailed;
}

}  // namespace fd
