#pragma once
// The loading scene's one job for now: load the scene it names (the gameplay scene) as soon as it
// starts, so that restarting a level goes through "Loading" as it always will.
#include <string>

#include "platform/core/reflect.h"

namespace fd {

class DaySceneLoader : public Behaviour {
public:
    std::string sceneToLoad = "Day_Scene";

    static void describe(Schema<DaySceneLoader>& s) { s.field("sceneToLoad", &DaySceneLoader::sceneToLoad); }

    void started() override;
};

}  // namespace fd
