#pragma once
// Input for headless runs: a script holds and releases axes, buttons and keys, at once or some frames
// ahead, and the source replays that state to every sample.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/input/key.h"

namespace fd {

struct InputCommand {
    // Resize: the window is given another size by hand (dragged at its edge); windows only.
    enum class Action { Hold, Release, Tap, Resize };
    // Window: the window loses the focus (another window, or minimised) before the next sample.
    enum class Target { Axis, Button, Key, Window };
    Action action = Action::Hold;
    Target target = Target::Button;
    // Axis or button name; unused for keys.
    std::string name;
    Key key = Key::Escape;
    // Axis value for Hold.
    float value = 0.0f;
    // The window's new size for Resize, in window units.
    int width = 0;
    int height = 0;
};

// Reads one command line: "hold axis Horizontal -0.5", "release axis Mouse X", "hold button Jump",
// "release button Jump", "tap button Fire1", "hold key LeftShift", "release key W", "tap key Escape",
// "tap window", "resize window 1000 600".
// Names may contain blanks; an axis value is the last word. Returns the command or why the line is wrong.
std::variant<InputCommand, std::string> parseInputCommand(std::string_view line);

class ScriptedInput : public InputSource {
public:
    // Takes effect at the next sample. A hold lasts until its release; a tap is held for exactly the
    // next sample.
    void apply(const InputCommand& command);
    // Takes effect `frames` samples after the next one (0: the next one).
    void after(std::uint64_t frames, const InputCommand& command);

    void holdAxis(std::string_view name, float value);
    void releaseAxis(std::string_view name);
    void holdButton(std::string_view name);
    void releaseButton(std::string_view name);
    void tapButton(std::string_view name);
    void holdKey(Key key);
    void releaseKey(Key key);
    void tapKey(Key key);
    // The window loses the focus for the next sample.
    void leaveWindow();
    void releaseAll();

    void contribute(InputContribution& frame) override;

    // Samples this source has contributed to.
    std::uint64_t frame() const { return frame_; }

private:
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> buttons_;
    std::set<Key> keys_;
    std::set<std::string, std::less<>> tappedButtons_;
    std::set<Key> tappedKeys_;
    bool windowLeft_ = false;
    // Commands keyed by the sample (counted like frame_) that applies them, in the order given.
    std::multimap<std::uint64_t, InputCommand> timeline_;
    std::uint64_t frame_ = 0;
};

}  // namespace fd
