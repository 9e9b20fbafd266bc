#pragma once
// A glowing guide marker on the ground (a ring) or standing up from it (a pillar), showing the
// player where to go next. Levels switch markers by activating their objects; the renderer draws
// the ones on active objects, centred on the object.
#include "platform/core/reflect.h"

namespace fd {

enum class GuideMarkerKind { Ring = 0, Pillar = 1 };

class GuideMarker : public Component {
public:
    GuideMarkerKind kind = GuideMarkerKind::Ring;
    float radius = 1.2f;  // metres, before the object's scale
    float height = 3;     // pillars only
    Vec4 color{1, 0.82f, 0.2f, 0.9f};
    // Breaths per second of the glow; 0 keeps it steady.
    float pulseRate = 0.8f;

    static void describe(Schema<GuideMarker>& s) {
        s.field("kind", &GuideMarker::kind)
            .field("radius", &GuideMarker::radius)
            .field("height", &GuideMarker::height)
            .field("color", &GuideMarker::color)
            .field("pulseRate", &GuideMarker::pulseRate);
    }
};

}  // namespace fd
