#pragma once
// The keyboard as an input source: every key the game knows is held as itself (Escape is the back
// key); the input turns the game's keys into its axes and buttons (platform/input/input.h). Feed it
// the window's key events; it is sampled with the rest of the input.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/devices/tap_latch.h"
#include "platform/input/input_source.h"
#include "platform/input/key.h"

namespace fd {

struct WindowEvent;

// The game's key for a key name as the window reports it ("W", "Left Shift", "Escape", "7").
std::optional<Key> keyFromWindowName(std::string_view name);
// The other way round: the name the window gives the key, if the keyboard has it.
std::optional<std::string> windowNameOfKey(Key key);

class KeyboardSource : public InputSource {
public:
    // Key presses and releases; auto-repeats and other events are ignored.
    void handle(const WindowEvent& event);
    // Everything reads as released from the next sample (focus went to another window).
    void releaseAll();

    void contribute(InputContribution& frame) override;

private:
    std::array<TapLatch, kKeyCount> keys_;
};

}  // namespace fd
