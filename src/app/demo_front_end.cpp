// familyday --headless --demo: a scene run headless for a few seconds, told as it happens. It is
// what `make run` falls back to on a machine with no display.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/front_ends.h"
#include "level_flow/scene_names.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"
#include "platform/scenario/scenario_script.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace fd {
namespace {

// Long enough for the main menu to open from behind its 13.3 s loading cover.
constexpr float kDefaultSeconds = 15.0f;

// Ordinary lines get no prefix, so only warnings and errors stand out.
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

// What a player would see of the UI now: the labels shown and the buttons that can be pressed.
void describeScreen(World& world) {
    // Disabled and empty labels are skipped; a button counts as pressable when whyNotPressable
    // gives no reason.
    for (Text* t : world.findAll<Text>())
        if (t->isEnabled() && !t->text.empty())
            std::printf("  text    %s: \"%s\"\n", t->object().path().c_str(), t->text.c_str());
    for (Button* b : world.findAll<Button>())
        if (b->whyNotPressable().empty()) std::printf("  button  %s\n", b->object().path().c_str());
}

}  // namespace

int runDemoFrontEnd(const AppOptions& options) {
    // Set before the runtime is made, so that the lines logged while making it are echoed too.
    log::setEcho(options.verbose);
    auto runtime = makeRuntime(options, true);
    World& world = runtime->world();
    std::string scene = options.scene;
    // Without --scene the main menu is preferred, then the first scene listed. `scene` stays empty
    // only when the library has no names to offer.
    if (scene.empty()) {
        auto names = world.scenes().names();
        if (world.scenes().has(scenes::kMainMenu))
            scene = scenes::kMainMenu;
        else if (!names.empty())
            scene = names.front();
    }
    if (scene.empty()) {
        std::printf("demo: there is no scene to run in %s\n", world.scenes().folder().c_str());
        return kExitFailed;
    }

    // Taken after the runtime is made: lines logged before this point are not retold.
    size_t logSeen = log::record().size();
    double now = 0;
    AudioService& audio = AudioService::of(world);
    auto reportSounds = [&] {
        for (const auto& sound : audio.takePlayed())
            std::printf("[%6.2f s] sound %s%s at volume %.2f\n", now, sound.clip.c_str(),
                        sound.looped ? " (looped)" : "", static_cast<double>(sound.volume));
    };
    auto reportLog = [&] {
        const auto& lines = log::record();
        // A record shorter than what was already seen must have been emptied or cut, so reading
        // restarts at its beginning.
        if (logSeen > lines.size()) logSeen = 0;
        for (; logSeen < lines.size(); ++logSeen)
            std::printf("[%6.2f s] log %s%s\n", now, levelName(lines[logSeen].level),
                        lines[logSeen].text.c_str());
    };

    // The load is requested first and carried out by the switch; either can fail. The log is
    // printed before the failure line, so its details come first.
    if (!world.loadScene(scene) || !world.switchPendingScene()) {
        reportLog();
        std::printf("demo: scene %s could not be loaded: %s\n", scene.c_str(),
                    world.lastSceneError().c_str());
        return kExitFailed;
    }
    std::printf("demo: scene %s, %zu objects, seed %llu\n", scene.c_str(), world.objectCount(),
                static_cast<unsigned long long>(options.seed.value_or(1)));

    // --frames wins over --seconds. Otherwise the seconds, 15 by default, are multiplied by the
    // scenario frame rate and rounded to the nearest frame.
    int frames = options.frames.value_or(
        static_cast<int>(std::lround(options.seconds.value_or(kDefaultSeconds) * kScenarioFramesPerSecond)));
    std::string sceneName = world.sceneName();
    int ran = 0;
    // The quit request is tested before each frame, so `ran` counts completed frames and may end
    // below `frames`.
    for (; ran < frames && !world.quitRequested(); ++ran) {
        // Unscaled time keeps the stamps moving while the game's time scale is 0. It is set before
        // the frame so that the frame's log lines and sounds carry its time; lines logged by a
        // successful load get the first frame's stamp.
        now = world.time().unscaledTime + kScenarioFrameSeconds;  // the time of the frame about to run
        runtime->frame(kScenarioFrameSeconds);
        reportLog();
        reportSounds();
        // Changes are noticed by name, so reloading the same scene prints nothing.
        if (world.sceneName() != sceneName) {
            sceneName = world.sceneName();
            std::printf("[%6.2f s] scene is now %s (%zu objects)\n", now, sceneName.c_str(),
                        world.objectCount());
        }
    }
    if (world.quitRequested()) std::printf("[%6.2f s] the game asked to quit\n", now);
    std::printf("demo: %d frames, game time %.2f s, time scale %g, scene %s; on screen:\n", ran,
                world.time().time, static_cast<double>(world.time().scale), world.sceneName().c_str());
    describeScreen(world);
    // Once the scene has loaded the status is success, even after logged errors or an early quit:
    // the demo tells what happened and does not judge it.
    return kExitOk;
}

}  // namespace fd
