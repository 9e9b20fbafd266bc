#pragma once
// Which button a click or touch at a point of the screen presses, or which scrollbar it drags.
//
// Canvases are tried from the highest sortOrder down (among equal orders, the one drawn last
// first), and inside a canvas the objects drawn last (later children, and children over their
// parents) first. The first object under the point that shows an enabled Image or carries an
// enabled Button, Scrollbar or TouchStick takes the hit, and the hit goes to the nearest of those on
// it or above it. Text labels do not take hits, so a caption over a button never swallows its
// clicks.
//
// Hits pass through inactive objects and through every subtree below a CanvasGroup that is not
// interactable or does not block raycasts: a faded-out popup lets clicks reach what is under it.
// A button covered by something that takes the hit is not pressed: a full-screen panel of a popup
// stops clicks on the play interface below it.
#include <vector>

#include "platform/core/math.h"

namespace fd {

class Button;
class Scrollbar;
class TouchStick;
class World;

// At most one of these is set.
struct UiTarget {
    Button* button = nullptr;
    Scrollbar* scrollbar = nullptr;
    TouchStick* stick = nullptr;
};

// `screenPixel` counts from the bottom-left corner, as screenRectOf does (a window front end flips
// its mouse y). Null when nothing pressable is under the point: no button there, a button that is
// not interactable or disabled, or a button covered by something that takes the hit.
Button* buttonAt(World& world, Vec2 screenPixel, Vec2 screenSize);
// The same for buttons, scrollbars and joystick places: a scrollbar is reached when it is enabled
// and interactable, a joystick place when it is enabled.
UiTarget uiTargetAt(World& world, Vec2 screenPixel, Vec2 screenSize);
// Those of `buttons` that a click at their middle would press, in the order given; the canvases
// are looked up once for all of them.
std::vector<Button*> reachableButtons(World& world, const std::vector<Button*>& buttons, Vec2 screenSize);

}  // namespace fd
