/*
 * Runs two independent things from the start: a per-frame drift along the object's own forward
 * axis, and a timed routine that ends by deactivating the object.
 */
#include "cutscenes/cut_scene_camera.h"

#include "platform/core/world.h"

namespace fd {

void CutSceneCamera::describe(Schema<CutSceneCamera>& s) {
    s.field("scenetime", &CutSceneCamera::scenetime)
        .field("forward", &CutSceneCamera::forward)
        .field("valueup", &CutSceneCamera::valueup);
}

void CutSceneCamera::started() {
    startRoutine(showFor());
}

void CutSceneCamera::update() {
    if (!forward) return;
    GameObject& o = object();
    // Scaled by frame time: at `valueup` 2, half a second moves it 1 unit at any frame rate.
    o.setPosition(o.position() + o.forward() * (valueup * world().time().deltaTime));
}

Routine CutSceneCamera::showFor() {
    co_await seconds(scenetime);
    object().setActive(false);
}

}  // namespace fd
