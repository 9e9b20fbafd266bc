#pragma once
// The keyboard's and a game controller's way through the menus and popups: one button at a time
// holds the focus, drawn with a highlight. The arrows, the d-pad or the left stick move it to the
// nearest button that way (held, they repeat); Tab, or a pad's left shoulder, to the next in
// reading order (Shift+Tab back); Return, Space or a pad's A press it. The back key keeps the
// meaning each screen gives it.
//
// Only buttons a click could reach take the focus: live, pressable, not covered where their middle
// is (a popup's panel takes it away from the screen below), and not one that holds an input button
// (the on-screen Jump is already the Space key).
//
// A play interface's canvas turns `Canvas::arrowFocus` off: there the arrows, Space and a pad's A
// steer and jump, so only Tab or the left shoulder move the focus and only Return or a pad's Y
// press. While a button of a canvas with arrow focus is within reach (a talk's Next over the play
// interface) the focus keeps to those.
//
// Where the focus goes by itself: a `Button::focusFirst` button that comes within reach takes it
// (a popup's OK, the car door's button in play); when the focused button goes out of reach, it
// moves to a `focusFirst` button, else, on a canvas with arrow focus, to the first button in
// reading order; in play it is left with none.
//
// How to use: the runtime adds one right after the input's own service, so it reads each frame's
// input first thing; the window tells it its size. Buttons report themselves when they go live.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/refs.h"
#include "platform/core/service.h"
#include "platform/input/key.h"
#include "platform/ui/ui_rect.h"

namespace fd {

class Button;
class Input;

class UiFocus final : public Service {
public:
    // A held arrow moves the focus again after this long, then every kRepeatEvery seconds.
    static constexpr float kRepeatAfter = 0.4f;
    static constexpr float kRepeatEvery = 0.12f;

    explicit UiFocus(Input& input) : input_(input) {}

    // Drawable pixels, as the hit test takes them.
    void setScreenSize(Vec2 size) { screen_ = size; }

    // The focused button, or null.
    Button* focused() const;
    // The focused button while it can still be pressed (for drawing the highlight), or null.
    const Button* shown() const;

    void beginFrame(World& world) override;

    void buttonLive(Button& button);
    void buttonGone(Button& button);

private:
    enum class Move { None, Up, Down, Left, Right, Next, Previous };
    struct Candidate {
        Button* button;
        ScreenRect rect;
        Vec2 middle;
    };

    // The buttons the focus may go to now, in reading order; `arrows` says whether they steer it.
    // `keyed`: a key asks for the focus this frame, so every button of the scene is looked at.
    std::vector<Candidate> candidates(World& world, bool keyed, bool& arrows);
    Move requestedMove(bool arrows, float dt);
    static Button* step(const std::vector<Candidate>& among, const Button* from, Move move, float rowSlack);

    Input& input_;
    Vec2 screen_{1280, 720};
    std::vector<Ref<Button>> live_;
    bool liveChanged_ = true;
    std::vector<ComponentId> reachable_;  // at the last look, to tell newcomers
    Ref<Button> focused_;
    bool arrows_ = false;  // at the last look
    int framesSinceLook_ = 0;
    Key repeating_ = Key::Escape;  // the move key being held (Escape: none)
    float heldFor_ = 0;
    float nextRepeat_ = 0;
};

}  // namespace fd
