#pragma once
// A scrollbar with a value in 0..1; setting a different value runs its bound calls, each given the
// new value unless the binding has its own constant. A finger or the mouse drags it along its long
// side (bottom to top when it stands upright), and `onRelease` runs when that finger lifts.
//
// A scrollbar can also stand in for a stick axis: with `inputAxis` set ("Vertical", "Mouse X"...),
// the game reads (value - 0.5) x 2 x `inputScale` on that axis while the scrollbar is live, so an
// on-screen lever pushed off its middle moves the character as the stick would.
#include <string>
#include <vector>

#include "platform/core/bound_call.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace fd {

struct ScreenRect;

class Scrollbar final : public Component {
public:
    // The handle covers this share of the track, and never less than the track is thick.
    static constexpr float kHandleFraction = 0.2f;

    float value = 0;
    bool interactable = true;
    std::vector<BoundCall> onValueChanged;
    std::vector<BoundCall> onRelease;
    std::string inputAxis;
    float inputScale = 1;

    static void describe(Schema<Scrollbar>& s) {
        s.field("value", &Scrollbar::value)
            .field("interactable", &Scrollbar::interactable)
            .field("onValueChanged", &Scrollbar::onValueChanged)
            .field("onRelease", &Scrollbar::onRelease)
            .field("inputAxis", &Scrollbar::inputAxis)
            .field("inputScale", &Scrollbar::inputScale)
            .op("SetValue", &Scrollbar::setValue);
    }
    void setValue(float v);
    // The finger that dragged it lifted.
    void release();
    // What it offers on `inputAxis` now.
    float axisValue() const;

    void enabled() override;
    void disabled() override;
};

// Where the handle sits on a track laid out at `track` (any pixel space with y up): the renderer
// draws it there and a drag reads the value back from the same geometry.
struct ScrollHandle {
    bool horizontal = true;
    float x = 0, y = 0, width = 0, height = 0;
};
ScrollHandle scrollHandleOf(const ScreenRect& track, float value);
// The value that puts the handle's middle nearest to `point` (same space as `track`).
float scrollValueAt(const ScreenRect& track, Vec2 point);

}  // namespace fd
