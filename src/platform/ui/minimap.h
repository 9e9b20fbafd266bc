#pragma once
// The minimap overlay: a corner view from above around one followed object, showing the markers
// whose objects are active (far ones on its edge). Game code switches the followed object (the player on
// foot, the car) and activates or deactivates marker objects; the renderer draws what markers() returns.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class MinimapMarker : public Component {
public:
    Vec4 color{1, 0.85f, 0.1f, 1};
    float size = 10;  // pixels
    std::string icon;

    static void describe(Schema<MinimapMarker>& s) {
        s.field("color", &MinimapMarker::color)
            .field("size", &MinimapMarker::size)
            .field("icon", &MinimapMarker::icon);
    }
};

class Minimap : public Component {
public:
    ObjectRef target;
    float range = 60;  // metres from the centre to the edge of the view
    bool rotateWithTarget = false;

    static void describe(Schema<Minimap>& s) {
        s.field("target", &Minimap::target)
            .field("range", &Minimap::range)
            .field("rotateWithTarget", &Minimap::rotateWithTarget);
    }

    void follow(GameObject* object) { target = ObjectRef(object); }
    GameObject* followed() const { return target.get(); }

    struct Shown {
        Vec2 offset;  // -1..1 across the view, 0 at the followed object
        const MinimapMarker* marker;
        bool atEdge = false;  // out of range: kept on the view's edge, in its direction
    };
    // Markers on active objects, placed relative to the followed object; one out of range stays on
    // the edge of the view in its direction, so the way to a far place is still shown.
    std::vector<Shown> markers() const;
};

}  // namespace fd
