#pragma once
// The game's view of the player's input, fixed for the whole frame once sample() has run.
//
// Keys steer as a stick and press as buttons, whichever source holds them (the keyboard, a script):
// WASD and the arrows drive "Horizontal" and "Vertical", Space is "Jump", left Shift "Sprint".
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/input/key.h"

namespace fd {

class Input {
public:
    // Sources are not owned; remove one before it goes away. What it held reads as released at the next
    // sample.
    void addSource(InputSource& source);
    void removeSource(InputSource& source);

    // Once per frame, before anything reads input: asks every source, then works out what was pressed
    // and released since the previous sample.
    void sample();

    // "Horizontal" and "Vertical" stay within -1..1; the mouse axes are per-frame movement, unbounded.
    float axis(std::string_view name) const;
    // Held now.
    bool button(std::string_view name) const;
    // Held now and not at the previous sample.
    bool buttonDown(std::string_view name) const;
    // Held at the previous sample and not now.
    bool buttonUp(std::string_view name) const;

    bool key(Key key) const { return now_.keyHeld(key); }
    bool keyDown(Key key) const { return now_.keyHeld(key) && !before_.keyHeld(key); }
    bool keyUp(Key key) const { return !now_.keyHeld(key) && before_.keyHeld(key); }

    // The window lost the focus or was minimised since the previous sample (true for one sample).
    bool windowLeft() const { return now_.windowLeft(); }

    // Samples taken so far.
    std::uint64_t frame() const { return frame_; }

private:
    static void offerKeyboardControls(InputContribution& frame);
    std::optional<std::size_t> knownButton(std::string_view name) const;

    std::vector<InputSource*> sources_;
    InputContribution now_;
    InputContribution before_;
    std::uint64_t frame_ = 0;
    mutable std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace fd
