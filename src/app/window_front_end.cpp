// familyday (no options): the game in a window. The window opens at 1280 x 720, resizable, with
// vsync (or, where the display does not wait, frames held to its refresh rate); F11 toggles
// fullscreen and F3 the frame time (both handled by the window itself), F4 shows the bare level
// geometry as grey boxes. Mouse, touch, keyboard and game controllers reach the game through the
// device sources. With --frames N the game ends after N frames; with --drive FILE a scenario
// script plays it, its inputs turned into window events.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <thread>

#include "app/crash_report.h"
#include "app/frame_pacer.h"
#include "app/front_ends.h"
#include "app/log_file.h"
#include "economy/ad_platform.h"
#include "economy/store_links.h"
#include "level_flow/scene_names.h"
#include "platform/audio/device_mixer.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/devices/devices.h"
#include "platform/scene_render/scene_drawing.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/ui_focus.h"
#include "platform/window/window.h"

namespace fd {
namespace {

// The scene the game opens with: the one asked for, else the main menu, else the gameplay scene.
std::string firstScene(const AppOptions& options, World& world) {
    if (!options.scene.empty()) return options.scene;
    SceneLibrary& library = world.scenes();
    if (library.has(scenes::kMainMenu)) return scenes::kMainMenu;
    if (library.has(scenes::kDay)) return scenes::kDay;
    const auto names = library.names();
    return names.empty() ? std::string() : names.front();
}

// The window, the run it shows and the devices between them: one frame is the window's events,
// the world's frame and the picture.
class WindowSession {
public:
    WindowSession(Window& window, Runtime& runtime)
        : window_(window),
          runtime_(runtime),
          devices_(runtime.input()),
          drawing_(window.renderer(), runtime.options().assetsDir) {
        drawing_.options().sunShadows = runtime.settings().sunShadows;
    }

    Window& window() { return window_; }
    World& world() { return runtime_.world(); }

    // Hands every waiting window event to the devices; false once the window was asked to close.
    bool pump() {
        const Vec2 size(window_.drawableSize());
        return window_.pumpEvents([&](const WindowEvent& e) {
            if (e.kind == WindowEventKind::Resized) resized_ = true;
            if (e.kind == WindowEventKind::KeyDown && !e.repeat && e.name == "F4")
                drawing_.options().drawStaticBoxes = !drawing_.options().drawStaticBoxes;
            devices_.handle(e, world(), size);
        });
    }

    bool frame(float dt) {
        const bool open = pump();
        if (!open) return false;
        if (auto* focus = world().service<UiFocus>()) focus->setScreenSize(Vec2(window_.drawableSize()));
        runtime_.frame(dt);
        // A press on the settings panel in this frame shows in this frame's picture.
        applyPlayerSettings();
        tellSavingProblem();
        // Found again each frame: the advertising platform is made when the game first asks for it.
        AdPlatform* ads = world().service<AdPlatform>();
        drawing_.options().ads = ads ? &ads->service() : nullptr;
        window_.present(drawing_.build(world(), Vec2(window_.drawableSize())));
        return true;
    }

private:
    // The window follows the player's settings when they change; F11 switching fullscreen by
    // itself, and the window resized by hand (or opened at another size by --size), are kept in
    // them, so the settings panel shows the window as it is and the next start opens the same way.
    void applyPlayerSettings() {
        PlayerSettingsFile& file = runtime_.playerSettings();
        if (file.revision() == applied_ && window_.fullscreen() != file.current().fullscreen) {
            PlayerSettings s = file.current();
            s.fullscreen = window_.fullscreen();
            file.change(s);
            applied_ = file.revision();
        }
        if (resized_ && file.revision() == applied_ && !window_.fullscreen()) {
            const glm::ivec2 size = window_.size();
            PlayerSettings s = file.current();
            if (size != glm::ivec2(s.windowWidth, s.windowHeight)) {
                s.windowWidth = size.x;
                s.windowHeight = size.y;
                file.change(s);
                applied_ = file.revision();
            }
        }
        resized_ = false;
        if (file.revision() == applied_) return;
        applied_ = file.revision();
        const PlayerSettings& s = file.current();
        if (window_.fullscreen() != s.fullscreen) window_.setFullscreen(s.fullscreen);
        if (!s.fullscreen) window_.setSize({s.windowWidth, s.windowHeight});
        window_.setVsync(s.vsync);
    }

    // Once a run, the first time progress stops reaching the disk: at the start (another copy holds
    // the folder, or it cannot be written) or later (the disk filled up).
    void tellSavingProblem() {
        if (toldSavingProblem_) return;
        const std::string problem = savingProblem(runtime_.prefs());
        if (problem.empty()) return;
        toldSavingProblem_ = true;
        std::string sentence = problem;
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
        window_.showNote(sentence, kNoteSeconds);
        if (!toldAtStart_) std::fprintf(stderr, "familyday: %s\n", problem.c_str());
    }

    static constexpr float kNoteSeconds = 8.0f;

    Window& window_;
    Runtime& runtime_;
    Devices devices_;
    SceneDrawing drawing_;
    // makeRuntime already printed a problem known at the start.
    bool toldAtStart_ = !savingProblem(runtime_.prefs()).empty();
    bool toldSavingProblem_ = false;
    // The window was made from the settings the run started with.
    std::uint64_t applied_ = runtime_.playerSettings().revision();
    // The window's size changed since the last frame; at the start, whether it opened at the size
    // the settings name is yet to be seen.
    bool resized_ = true;
};

// A script's inputs as a player's hands give them: full stick pushes as WASD, buttons and keys as
// their keys, presses as left clicks on the button's middle. Each is posted to the window and
// handed on at once, so it lands between two frames as the headless runner's does.
class WindowScenarioPlayer : public ScenarioPlayer {
public:
    explicit WindowScenarioPlayer(WindowSession& session) : session_(session) {}

    void frame() override { session_.frame(kScenarioFrameSeconds); }

    std::string input(const InputCommand& c) override {
        using T = InputCommand::Target;
        std::string key;
        if (c.action == InputCommand::Action::Resize) {
            // As a drag at the window's edge ends: the window system gives it the new size.
            session_.window().setSize({c.width, c.height});
            session_.pump();
            return {};
        }
        if (c.target == T::Window) {
            // Another window takes the focus and gives it back.
            for (WindowEventKind kind : {WindowEventKind::FocusLost, WindowEventKind::FocusGained}) {
                WindowEvent e;
                e.kind = kind;
                session_.window().post(e);
            }
            session_.pump();
            return {};
        }
        if (c.target == T::Key) {
            const auto name = windowNameOfKey(c.key);
            if (!name) return "the keyboard has no key " + std::string(keyName(c.key));
            key = *name;
        } else if (c.target == T::Button) {
            static const std::map<std::string, std::string, std::less<>> kButtonKeys = {
                {"Jump", "Space"}, {"Sprint", "Left Shift"}};
            const auto found = kButtonKeys.find(c.name);
            if (found == kButtonKeys.end()) return "button " + c.name + " has no key to play it in a window";
            key = found->second;
        } else {
            return axis(c);
        }
        if (c.action != InputCommand::Action::Release) post(WindowEventKind::KeyDown, key);
        if (c.action != InputCommand::Action::Hold) post(WindowEventKind::KeyUp, key);
        session_.pump();
        return {};
    }

    std::string press(Button& button) override {
        World& world = session_.world();
        const Vec2 size(session_.window().drawableSize());
        const ScreenRect rect = screenRectOf(button.object(), size);
        const Vec2 middle(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
        if (buttonAt(world, middle, size) != &button)
            return "something else is in front of the middle of " + button.object().path();
        WindowEvent click;
        click.button = 1;
        click.position = Vec2(middle.x, size.y - middle.y);  // the window counts from the top
        for (WindowEventKind kind :
             {WindowEventKind::MouseMove, WindowEventKind::MouseDown, WindowEventKind::MouseUp}) {
            click.kind = kind;
            session_.window().post(click);
        }
        session_.pump();
        return {};
    }

    std::optional<ScenarioWindow> window() const override {
        const Window& w = session_.window();
        return ScenarioWindow{w.size(), w.drawableSize(), w.fullscreen(), w.swapSynced()};
    }

private:
    std::string axis(const InputCommand& c) {
        static const std::map<std::string, std::pair<std::string, std::string>, std::less<>> kAxisKeys = {
            {"Horizontal", {"D", "A"}}, {"Vertical", {"W", "S"}}};
        const auto found = kAxisKeys.find(c.name);
        if (found == kAxisKeys.end()) return "axis " + c.name + " has no keys to play it in a window";
        std::string& held = heldAxisKeys_[c.name];
        if (!held.empty()) post(WindowEventKind::KeyUp, held);
        held.clear();
        if (c.action != InputCommand::Action::Release) {
            if (std::fabs(c.value) != 1.0f)
                return "keys push " + c.name + " all the way: only 1 or -1 can be played in a window";
            held = c.value > 0 ? found->second.first : found->second.second;
            post(WindowEventKind::KeyDown, held);
            if (c.action == InputCommand::Action::Tap) {
                post(WindowEventKind::KeyUp, held);
                held.clear();
            }
        }
        session_.pump();
        return {};
    }

    void post(WindowEventKind kind, const std::string& key) {
        WindowEvent e;
        e.kind = kind;
        e.name = key;
        session_.window().post(e);
    }

    WindowSession& session_;
    std::map<std::string, std::string, std::less<>> heldAxisKeys_;
};

}  // namespace

int runWindowFrontEnd(const AppOptions& options) {
    // SDL_mixer and the decoders it brings load while the window opens; the runtime's mixer then
    // opens the device with them.
    DeviceMixer::startLoading();
    log::setEcho(options.verbose);
    const bool driven = !options.drive.empty();
    std::optional<ScenarioScript> script;
    if (driven && !(script = readScenarioOrReport(options.drive))) return kExitRefused;
    // A player's run keeps its log and crash reports in the state folder; so does a driven one,
    // whose tests point XDG_STATE_HOME at a folder of their own.
    const std::filesystem::path stateDir = resolveStateDir();
    const LogFile logFile = LogFile::open(stateDir);
    if (!logFile.isOpen()) std::fprintf(stderr, "familyday: no log file: %s\n", logFile.problem().c_str());
    installCrashReport(stateDir);
    log::info(versionText() + " started, logging to " + logFile.path().string());
    std::string error;
    WindowOptions windowOptions;
    const PlayerSettings start = PlayerSettingsFile::peek(resolveConfigDir());
    windowOptions.size = options.sizeGiven ? glm::ivec2{options.width, options.height}
                                           : glm::ivec2{start.windowWidth, start.windowHeight};
    windowOptions.fullscreen = start.fullscreen;
    windowOptions.vsync = start.vsync;
    if (options.assetsDir) windowOptions.iconFile = *options.assetsDir + "/icon.png";
    auto window = Window::create(windowOptions, &error);
    if (!window && driven) {
        // A script that cannot be played must not read as played.
        std::fprintf(stderr, "familyday: no window (%s); %s was not played\n", error.c_str(),
                     options.drive.c_str());
        return kExitFailed;
    }
    if (!window) {
        std::fprintf(stderr, "familyday: no window (%s); running the headless demo instead\n", error.c_str());
        return runDemoFrontEnd(options);
    }
    auto runtime = makeWindowRuntime(options);
    World& world = runtime->world();
    // Only a player at a window can follow a store link; every other front end just logs it.
    if (driven)
        setStoreLinkLauncher({}, {});
    else
        setStoreLinkLauncher(openUrlOnDesktop, [w = window.get()](const std::string& sentence) {
            w->showNote(sentence, 5.0f);
        });
    // The opener tells this window: it lets go before the window does.
    struct LinksOff {
        ~LinksOff() { setStoreLinkLauncher({}, {}); }
    } linksOff;
    const std::string scene = firstScene(options, world);
    if (scene.empty() || !world.loadScene(scene) || !world.switchPendingScene()) {
        std::fprintf(stderr, "familyday: scene %s could not be loaded: %s\n", scene.c_str(),
                     world.lastSceneError().c_str());
        return kExitFailed;
    }

    WindowSession session(*window, *runtime);
    if (driven) {
        // Fixed frames as fast as the machine draws them, so the script's timings mean what they
        // mean headless.
        WindowScenarioPlayer player(session);
        // The opening scene has run its first frame, as a script's `scene` line leaves it.
        player.frame();
        ScenarioRunner runner(*runtime);
        runner.setOutput(&std::cout);
        runner.setPlayer(&player);
        return reportScenarioResult(options.drive, runner.run(*script));
    }

    FramePacer pacer(window->refreshRate());
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // --frames ends the run after that many frames (a smoke test under a virtual display).
    const int frameLimit = options.frames.value_or(-1);
    int framesRun = 0;
    while (!world.quitRequested() && framesRun != frameLimit) {
        ++framesRun;
        const auto now = Clock::now();
        // The world cuts long frames itself; a stall (a dragged window) must not run time backwards.
        const float dt = std::max(0.0f, std::chrono::duration<float>(now - last).count());
        last = now;
        if (!session.frame(dt)) break;
        std::this_thread::sleep_for(pacer.afterPresent(Clock::now(), window->swapSynced()));
    }
    const glm::ivec2 size = window->drawableSize();
    std::printf("window: %d frames of %s at %dx%d, %.1f ms a frame\n", framesRun, world.sceneName().c_str(),
                size.x, size.y, static_cast<double>(window->averageFrameMilliseconds()));
    return kExitOk;
}

}  // namespace fd
