#pragma once
// A camera. The renderer draws through the enabled camera on an active object with the highest
// depth; cameras are switched by activating and deactivating their objects.
#include "platform/core/reflect.h"

namespace fd {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500;
    int depth = 0;
    Vec4 clearColor{0.55f, 0.75f, 0.95f, 1};

    static void describe(Schema<Camera>& s) {
        s.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("depth", &Camera::depth)
            .field("clearColor", &Camera::clearColor);
    }
};

// The camera the player sees through, or null.
Camera* activeCamera(const World& world);

}  // namespace fd
