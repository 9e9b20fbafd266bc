#pragma once
// What a device (keyboard, mouse, touch controls, a scripted timeline) gives the game each frame.
#include <array>
#include <bitset>
#include <set>
#include <string>
#include <string_view>

#include "platform/input/input_names.h"
#include "platform/input/key.h"

namespace fd {

// Collects what every source holds during one sample. Axes offered by several sources keep the value
// of largest magnitude (the first offered on a tie), so an idle stick never hides a pushed one.
class InputContribution {
public:
    void offerAxis(std::string_view name, float value);
    void holdButton(std::string_view name);
    void holdKey(Key key);
    // The window lost the player's attention (another window took the focus, or it was minimised)
    // since the previous sample.
    void leaveWindow() { windowLeft_ = true; }

    float axisValue(std::size_t index) const { return axes_[index]; }
    bool buttonHeld(std::size_t index) const { return buttons_[index]; }
    bool keyHeld(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
    bool windowLeft() const { return windowLeft_; }

private:
    friend class Input;
    void clear();
    // Unknown names are logged once per name into this set; the owner keeps it across frames.
    void reportUnknownInto(std::set<std::string, std::less<>>* reported) { reported_ = reported; }

    std::array<float, kAxisCount> axes_{};
    std::array<bool, kButtonCount> buttons_{};
    std::bitset<kKeyCount> keys_;
    bool windowLeft_ = false;
    std::set<std::string, std::less<>>* reported_ = nullptr;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame, at the start of the frame: offer this frame's axis values and held buttons
    // and keys. What a source does not offer counts as released.
    virtual void contribute(InputContribution& frame) = 0;
};

}  // namespace fd
