#pragma once
// The minimap markers a level wants when it starts: the markers on every `Enables` object are
// shown, then those on every `Disables` object are hidden (an object in both ends hidden). The
// objects themselves stay as they are.
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class MapMarkerOnOff : public Behaviour {
public:
    std::vector<ObjectRef> Enables;
    std::vector<ObjectRef> Disables;

    static void describe(Schema<MapMarkerOnOff>& s);

    void EnableObjects();
    void DisableObjects();

    void started() override;
};

}  // namespace fd
