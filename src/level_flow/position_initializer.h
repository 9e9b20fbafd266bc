#pragma once
// A marker that puts an object at a level-specific spot when the level's objects are switched on,
// then goes away.
#include "platform/core/reflect.h"

namespace fd {

class PositionInitializer : public Behaviour {
public:
    ObjectRef TheObject;

    static void describe(Schema<PositionInitializer>& s) {
        s.field("TheObject", &PositionInitializer::TheObject);
    }

    void started() override;
};

}  // namespace fd
