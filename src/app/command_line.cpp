/*
 * Turns the argument list into an AppOptions, or into one sentence saying what is wrong, and holds
 * the usage and version texts. parseCommandLine walks the arguments once from left to right; a
 * branch that needs values takes them from the following arguments and moves the loop index past
 * them. The first mistake ends the walk. Combinations are judged after the loop, so the order of
 * the options does not matter. A single-valued option given twice keeps its last value, while
 * --set and --pref add up in order.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace fd {
namespace {

// True only when the number fills the whole string: "12x" stops at the x and is refused, as are
// "", " 12", "+12" and a value too large for T. A minus sign is accepted only for signed T. After
// "12x" `out` already holds 12, so use it only when this returns true.
template <class T>
bool parseWhole(std::string_view s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// The raw string ends at the first closing parenthesis followed directly by a double quote, so the
// text must not contain that pair. The defaults it quotes are typed by hand: a change to
// kDefaultSeconds in the demo, for instance, must be repeated here.
const char* usageText() {
    return R"(Usage: familyday [OPTIONS]

  (no options)                 the game in a window
  --headless --scenario FILE   run a scenario script; exit status 0 only when every expectation held
  --headless --demo            run a scene headless for a few seconds and tell what happened
  --check-scenes               build every scene and resolve its references; one line per scene
  --headless --monkey [--scene NAME] [--pref KEY N]... [--seconds S] [--monkey-script FILE]
                               random play (stick, camera, jump, sprint, back, the buttons on
                               screen) for S seconds of frames (default 90); fails on a stuck game.
                               The script FILE replays the run with the same --seed
  --screenshot OUT.png --scene NAME [--frames N] [--size WxH] [--pref KEY N]...
               [--set PATH COMPONENT.FIELD VALUE]...
                               render a scene offscreen to a PNG, with the preferences stored
                               before it loads and the fields set once it has started
  --bake-walkable DIR          bake every scene's walkable area into DIR, replacing what it held
                               (the build does this for the assets it installs)
  --bench-render, --bench-startup
                               timing runs of the window front end
  --drive FILE                 the game in a window, played by a scenario script whose inputs
                               reach it as window events (keys, mouse clicks); for tests under a
                               virtual display. Exit status as for --scenario

  --size WxH         the window's size, kept in the player's settings as a resize by hand is
  --data-dir DIR     where preferences and settings overrides live; must be a folder that can
                     hold files (else exit 2). The window defaults to $FAMILYDAY_DATA_DIR, then
                     $XDG_DATA_HOME/familyday, then ~/.local/share/familyday; other runs keep
                     preferences in memory unless this is given. One copy of the game saves to
                     a folder at a time
  --seed N           the seed of the game's random numbers (default 1)
  --assets DIR       read the game's files (scenes, settings, sprites) from DIR; the default is
                     $FAMILYDAY_ASSETS, then ../share/familyday beside the program, then the
                     source tree it was built from
  --scenes DIR       read scenes from DIR instead of the assets' scenes folder
  --scene NAME       the scene for --demo, --screenshot and --monkey
  --frames N         frames to run before a screenshot, or for the demo
  --seconds S        how long the demo (default 15) or the monkey (default 90) runs
  --verbose          echo log lines to standard error
  --version          the game's version
  --help             this text

Files of a window run: the log in $XDG_STATE_HOME/familyday/familyday.log (else
~/.local/state/familyday; the previous run's is familyday.log.1), and after a crash its backtrace
in crash-<seconds>.txt beside it, whose path is printed.
)";
}

std::string versionText() {
    return std::string("familyday ") + FD_VERSION;
}

std::variant<AppOptions, std::string> parseCommandLine(int argc, const char* const* argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as this option's value and returns an empty string on success,
        // an error otherwise. It advances the loop's own `i`, so the value is not read again as an
        // option. A value that looks like an option is still a value: "--scene --demo" names a
        // scene "--demo".
        auto value = [&](std::string& out) -> std::string {
            if (i + 1 >= argc) return std::string(a) + " needs a value";
            out = argv[++i];
            if (out.empty()) return std::string(a) + " needs a value that is not empty";
            return {};
        };
        std::string error, text;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-scenes") {
            o.checkScenes = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--bench-render") {
            o.benchRender = true;
        } else if (a == "--bench-startup") {
            o.benchStartup = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--monkey") {
            o.monkey = true;
        } else if (a == "--monkey-script") {
            error = value(o.monkeyScript);
        } else if (a == "--scenario") {
            error = value(o.scenario);
        } else if (a == "--drive") {
            error = value(o.drive);
        } else if (a == "--screenshot") {
            error = value(o.screenshot);
        } else if (a == "--bake-walkable") {
            error = value(o.bakeWalkable);
        } else if (a == "--scene") {
            error = value(o.scene);
        } else if (a == "--data-dir") {
            // The optional is filled only after a value was read, so an absent option stays
            // distinct from a given one; makeRuntime relies on that to keep preferences in memory.
            if ((error = value(text)).empty()) o.dataDir = text;
        } else if (a == "--assets") {
            if ((error = value(text)).empty()) o.assetsDir = text;
        } else if (a == "--scenes") {
            if ((error = value(text)).empty()) o.scenesDir = text;
        } else if (a == "--seed") {
            // Unsigned, so parseWhole itself refuses "-1"; the full 64-bit range is accepted.
            std::uint64_t seed = 0;
            if ((error = value(text)).empty()) {
                if (!parseWhole(text, seed)) return "--seed needs a whole number of 0 or more, got " + text;
                o.seed = seed;
            }
        } else if (a == "--frames") {
            int frames = 0;
            if ((error = value(text)).empty()) {
                // An int parses "-5" without complaint, hence the separate sign test. Zero is
                // allowed: the demo then loads its scene and describes the screen without running
                // a frame.
                if (!parseWhole(text, frames) || frames < 0)
                    return "--frames needs a whole number of 0 or more, got " + text;
                o.frames = frames;
            }
        } else if (a == "--seconds") {
            float seconds = 0;
            if ((error = value(text)).empty()) {
                auto r = std::from_chars(text.data(), text.data() + text.size(), seconds);
                // from_chars also reads "inf" and "nan" as floats. NaN would slip through `seconds
                // < 0`, which is false for it, so isfinite has to catch it.
                if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(seconds) ||
                    seconds < 0)
                    return "--seconds needs a number of 0 or more, got " + text;
                o.seconds = seconds;
            }
        } else if (a == "--set") {
            // Three arguments are needed at once. With --set at index 1, argc must be at least 5,
            // since the last value sits at index 4.
            if (i + 3 >= argc) return "--set needs PATH COMPONENT.FIELD VALUE";
            FieldPreset preset{argv[i + 1], argv[i + 2], argv[i + 3]};
            i += 3;
            // Only the presence of a dot is checked; whether the component and field exist is not
            // known at this point.
            if (preset.member.find('.') == std::string::npos)
                return "--set needs COMPONENT.FIELD after the path, got " + preset.member;
            o.presets.push_back(std::move(preset));
        } else if (a == "--pref") {
            if (i + 2 >= argc) return "--pref needs KEY VALUE";
            int number = 0;
            // Negative numbers are fine here, unlike for --frames.
            if (!parseWhole(std::string_view(argv[i + 2]), number))
                return "--pref needs a whole number after the key, got " + std::string(argv[i + 2]);
            // A key given twice is stored twice, in command-line order.
            o.prefPresets.emplace_back(argv[i + 1], number);
            i += 2;
        } else if (a == "--size") {
            if ((error = value(text)).empty()) {
                // Splits at the first x: "1280x720" gives x = 4, then "1280" and "720". In "1x2x3"
                // the second part is "2x3", which parseWhole refuses; "x720" fails on its empty
                // first part.
                auto x = text.find('x');
                int w = 0, h = 0;
                if (x == std::string::npos || !parseWhole(std::string_view(text).substr(0, x), w) ||
                    !parseWhole(std::string_view(text).substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 ||
                    h > 16384)
                    return "--size needs WIDTHxHEIGHT in pixels, such as 1280x720, got " + text;
                o.width = w;
                o.height = h;
                // Width and height have defaults, so their values alone cannot tell an explicit
                // 1280x720 from no --size at all.
                o.sizeGiven = true;
            }
        } else {
            // Bare words end up here too, as the program takes no positional arguments.
            return "unknown option " + std::string(a);
        }
        // Catches what value() reported in the branch above; the other mistakes have already
        // returned.
        if (!error.empty()) return error;
    }
    // The front end table runs the first entry that matches, so without these checks one of the
    // two requests would be dropped silently: --check-scenes comes before --scenario, which comes
    // before --demo.
    if (!o.scenario.empty() && (o.demo || o.checkScenes))
        return "--scenario cannot be combined with --demo or --check-scenes";
    if (o.demo && o.checkScenes) return "--demo cannot be combined with --check-scenes";
    // A driven run has no table entry of its own and is reached through the last one, the window.
    // Each option refused here would select an earlier entry, and the script would not be played.
    if (!o.drive.empty() &&
        (o.headless || o.demo || o.checkScenes || !o.scenario.empty() || !o.screenshot.empty()))
        return "--drive plays the game in a window; it cannot be combined with --headless, --demo, "
               "--check-scenes, --scenario or --screenshot";
    return o;
}

}  // namespace fd
