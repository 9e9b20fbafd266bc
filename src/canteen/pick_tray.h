#pragma once
// A tray zone: the player walking in picks up a tray (the carrying pose) and, `DelayTime` seconds
// later, puts it down again when the zone is a `DropTray` one; at that moment the zone moves the
// level on (its next step and its lists) and goes. A second entry while the delay runs schedules
// nothing more: the zone's work is done once.
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class PickTray : public Behaviour {
public:
    ObjectRef Next;
    std::vector<ObjectRef> EnableObjects;
    std::vector<ObjectRef> DisableObjects;
    float DelayTime = 0;
    bool DropTray = false;
    ObjectRef Character;

    static void describe(Schema<PickTray>& s);

    void EnableDisables();
    void Enables();
    void Disables();

    void triggerEnter(GameObject& other) override;

private:
    bool scheduled_ = false;
    bool done_ = false;
};

}  // namespace fd
