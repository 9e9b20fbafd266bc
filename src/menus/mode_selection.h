#pragma once
// The level selection's first panel: the mode panel, unless the player arrives from a won level's
// next button, which opens the level list at once.
#include "platform/core/reflect.h"

namespace fd {

class ModeSelection : public Behaviour {
public:
    ObjectRef LevelCanvas;
    ObjectRef ModeCanvas;

    static void describe(Schema<ModeSelection>& s) {
        s.field("LevelCanvas", &ModeSelection::LevelCanvas)
            .field("ModeCanvas", &ModeSelection::ModeCanvas)
            .op("LevelsOpen", &ModeSelection::LevelsOpen);
    }

    void LevelsOpen();
    void started() override;
};

}  // namespace fd
