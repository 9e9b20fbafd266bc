/*
 * Assembles one run of the game and makes it reachable from anywhere. The constructor loads
 * settings and preferences, then fills the world with services, some of which refer back to the
 * Runtime's own members; the destructor takes this apart in a matching order. The free functions
 * at the end go through a global pointer to the current Runtime and use fallback objects when
 * there is none.
 */
#include "platform/runtime/runtime.h"

#include "platform/agents/nav_agent.h"
#include "platform/assets/model_library.h"
#include "platform/bodies/physics_service.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/runtime/services.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/scrollbar_axes.h"
#include "platform/ui/ui_focus.h"

namespace fd {

namespace {
// The current Runtime, not owned. Each one remembers its predecessor, so they can nest if the
// inner one ends first.
Runtime* gRuntime = nullptr;

// Input is sampled first thing in a frame, so every reader sees the same state and edges.
class InputService : public Service {
public:
    explicit InputService(Input& input) : input_(input) {}
    void beginFrame(World&) override { input_.sample(); }

private:
    Input& input_;
};

// A frame that changed a value ends with the file written.
class PrefsService : public Service {
public:
    explicit PrefsService(Runtime& rt) : rt_(rt) {}
    void endFrame(World&) override { rt_.prefs().flushIfDirty(); }

private:
    Runtime& rt_;
};
// The player's volumes reach the mixer at the start and after every change.
class SoundSettingsService : public Service {
public:
    explicit SoundSettingsService(Runtime& rt) : rt_(rt) {}
    void beginFrame(World& world) override {
        const PlayerSettingsFile& file = rt_.playerSettings();
        // `applied_` starts empty, so the first frame sends the volumes whatever the revision is;
        // later frames send them only when it differs.
        if (applied_ && *applied_ == file.revision()) return;
        applied_ = file.revision();
        const PlayerSettings& s = file.current();
        // Mute sends zeros without touching the stored volumes, so they come back when it is
        // switched off.
        AudioService::of(world).mixer().setGroupVolumes(s.mute ? 0 : s.musicVolume,
                                                        s.mute ? 0 : s.effectsVolume);
    }

private:
    Runtime& rt_;
    std::optional<std::uint64_t> applied_;
};
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    previous_ = gRuntime;
    gRuntime = this;
    if (options_.configDir) playerSettings_ = PlayerSettingsFile(*options_.configDir);
    prefs_ =
        options_.dataDir ? std::make_unique<PrefsStore>(*options_.dataDir) : std::make_unique<PrefsStore>();
    auto loaded =
        loadSettings(options_.assetsDir / kSettingsFileName,
                     options_.dataDir ? *options_.dataDir / kSettingsFileName : std::filesystem::path());
    if (auto* s = std::get_if<Settings>(&loaded)) {
        settings_ = *s;
    } else {
        // A mistake in the settings does not stop the run: `settings_` keeps its default values
        // and the message stays available.
        settingsError_ = std::get<SettingsError>(loaded).message;
        log::error(settingsError_ + " (the default settings are used)");
    }
    world_ = std::make_unique<World>();
    world_->random().seed(options_.seed);
    world_->scenes().setFolder((options_.assetsDir / "scenes").string());
    // The library is shared, not owned, so a second Runtime sets the folder and reading mode for
    // everyone using it.
    ModelLibrary::shared().setFolder(options_.assetsDir);
    ModelLibrary::shared().setReading(options_.modelReading);
    input_.addSource(script_);
    world_->addService(std::make_unique<InputService>(input_));
    world_->addService(std::make_unique<UiFocus>(input_));
    // The world owns this service; the raw pointer is kept so that the destructor can take it out
    // of the input's sources.
    levers_ = &world_->addService(std::make_unique<ScrollbarAxes>());
    input_.addSource(*levers_);
    world_->addService(std::make_unique<PhysicsService>());
    world_->addService(std::make_unique<NavService>());
    world_->addService(std::make_unique<AudioService>(options_.headless)).attach(*world_);
    world_->addService(std::make_unique<PrefsService>(*this));
    world_->addService(std::make_unique<SoundSettingsService>(*this));
}

Runtime::~Runtime() {
    // Writes changes made since the last frame ended, which no endFrame() will pick up any more.
    prefs_->flushIfDirty();
    // Has to come before the world's reset, which destroys the object `levers_` points to.
    input_.removeSource(*levers_);
    // The world goes while the input, the preferences and the global pointer are still in place,
    // because its services hold references to them.
    world_.reset();
    if (gRuntime == this) gRuntime = previous_;
}

Runtime* Runtime::current() {
    return gRuntime;
}

void Runtime::freshPreferences() {
    prefs_->deleteAll();
    // Writes the emptied store at once instead of waiting for the end of a frame.
    prefs_->flushIfDirty();
}

// Without a Runtime, callers share one idle Input, made on first use, so the reference is valid
// either way.
Input& input() {
    static Input none;
    return gRuntime ? gRuntime->input() : none;
}

// Values stored in the fallback are not carried over to a Runtime made later.
PrefsStore& prefs() {
    static PrefsStore memory;
    return gRuntime ? gRuntime->prefs() : memory;
}

PlayerSettingsFile& playerSettings() {
    static PlayerSettingsFile memory;
    return gRuntime ? gRuntime->playerSettings() : memory;
}

const Settings& settings() {
    static const Settings defaults;
    return gRuntime ? gRuntime->settings() : defaults;
}

// Only asks the current world to stop; without a world it does nothing.
void quitGame() {
    if (auto* w = World::current()) w->requestQuit();
}

}  // namespace fd
