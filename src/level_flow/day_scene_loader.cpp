#include "level_flow/day_scene_loader.h"

#include "platform/core/world.h"

namespace fd {

FD_COMPONENT(DaySceneLoader);

void DaySceneLoader::started() {
    // Every scene sets the time scale back when it starts; a popup may have left it at 0.
    world().time().scale = 1;
    world().loadScene(sceneToLoad);
}

}  // namespace fd
