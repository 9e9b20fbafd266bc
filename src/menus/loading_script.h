#pragma once
// The loading scene: after a short pause it loads the gameplay scene behind a progress bar.
#include <string>

#include "level_flow/scene_names.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace fd {

class LoadingScript : public Behaviour {
public:
    static constexpr float kPause = 2.0f;

    ObjectRef loadingObj;
    ObjectRef loadingFiller;  // carries the bar's image
    std::string sceneToLoad = scenes::kDay;

    static void describe(Schema<LoadingScript>& s);

    void started() override;

private:
    Routine loading();
};

}  // namespace fd
