#pragma once
// A lever on an on-screen scrollbar that walks the character's animation forward or back, with the
// W and S keys as a second way in. It acts after the frame's updates, so what it sets wins over
// the stick-driven animation of the same frame. The run button flips GameManager::Run. Left empty
// in the scene, CurrentPlayer is the character chosen in the shop.
#include "platform/core/reflect.h"

namespace fd {

class PlayerControl : public Behaviour {
public:
    ObjectRef CurrentPlayer;
    // While set, this lever and the drag-look walker ignore their input (shared by all of them).
    static inline bool stopControls = false;

    static void describe(Schema<PlayerControl>& s);

    void RunFast();

    void started() override;
    void lateUpdate() override;
};

}  // namespace fd
