#pragma once
// Marks the scene's references object (dialogue box, intro cutscene, outfit textures, the family
// figures in bed and in the car). Task zones find that object by searching for this marker.
#include "platform/core/reflect.h"

namespace fd {

class GameManager;

class Reference : public Behaviour {
public:
    Ref<GameManager> GM;

    static void describe(Schema<Reference>& s);
};

}  // namespace fd
