#pragma once
// A camera placed inside a cutscene object: it may drift forward, and it switches its own object
// off once its time is up.
#include "platform/core/reflect.h"

namespace fd {

class CutSceneCamera : public Behaviour {
public:
    float scenetime = 0;  // seconds the object stays active
    bool forward = false;
    float valueup = 0;  // forward speed, units per second

    static void describe(Schema<CutSceneCamera>& s);

    void started() override;
    void update() override;

private:
    Routine showFor();
};

}  // namespace fd
