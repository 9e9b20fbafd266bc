#pragma once
// The program's options, read once in main() and handed to the chosen front end.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace fd {

// `--set PATH COMPONENT.FIELD VALUE`: a field changed once the scene has started, before a
// screenshot is taken (a level picked, a popup opened).
struct FieldPreset {
    std::string path;
    std::string member;  // COMPONENT.FIELD
    std::string value;
};

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool checkScenes = false;
    bool demo = false;
    bool benchRender = false;
    bool benchStartup = false;
    bool verbose = false;  // log lines to standard error as they are written
    std::string scenario;
    // `--monkey`: random play headless; `--monkey-script FILE` keeps what it did as a scenario.
    bool monkey = false;
    std::string monkeyScript;
    // `--drive FILE`: the game in a window, played by a scenario script whose inputs reach it as
    // window events (tests under a virtual display).
    std::string drive;
    std::string screenshot;
    // `--bake-walkable DIR`: every scene's walkable area baked into DIR (the build ships them).
    std::string bakeWalkable;
    std::string scene;
    std::optional<std::string> dataDir;
    std::optional<std::string> scenesDir;
    // `--assets DIR` as given; main() replaces it with the folder the game reads (assets_dir.h).
    std::optional<std::string> assetsDir;
    std::optional<std::uint64_t> seed;
    std::optional<int> frames;
    std::optional<float> seconds;
    int width = 1280;
    int height = 720;
    // --size was given: the window takes it over the player's settings.
    bool sizeGiven = false;
    std::vector<FieldPreset> presets;
    // `--pref KEY N`: a preference stored before the scene loads (which level the game opens).
    std::vector<std::pair<std::string, int>> prefPresets;
};

// The options, or what is wrong with them.
std::variant<AppOptions, std::string> parseCommandLine(int argc, const char* const* argv);
const char* usageText();
// "familyday 1.2.3", as `--version` prints it.
std::string versionText();

}  // namespace fd
