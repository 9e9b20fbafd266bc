#pragma once
// A timed overlay on a menu scene: it hides the menu panel while its bar fills (about 13 s), then
// gives the panel back and switches itself off.
#include "platform/core/reflect.h"
#include "platform/ui/image.h"

namespace fd {

class LoadingCanvas : public Behaviour {
public:
    static constexpr float kFillRate = 0.075f;  // of the bar per second of game time

    ObjectRef ThisCanvas;
    ObjectRef MainCanvas;
    Ref<Image> FillImage;

    static void describe(Schema<LoadingCanvas>& s) {
        s.field("ThisCanvas", &LoadingCanvas::ThisCanvas)
            .field("MainCanvas", &LoadingCanvas::MainCanvas)
            .field("FillImage", &LoadingCanvas::FillImage);
    }

    void started() override;
    void update() override;
};

}  // namespace fd
