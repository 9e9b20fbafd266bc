#include "cutscenes/temp_cut_scene.h"

#include <algorithm>

#include "platform/core/world.h"

namespace fd {

void TempCutScene::describe(Schema<TempCutScene>& s) {
    s.field("FinalPoint", &TempCutScene::FinalPoint);
}

void TempCutScene::update() {
    GameObject* end = FinalPoint.get();
    if (!end) return;
    // Never past the point, whatever the frame time.
    float f = std::min(world().time().deltaTime, 1.f);
    Vec3 from = object().position();
    object().setPosition(from + (end->position() - from) * f);
}

}  // namespace fd
