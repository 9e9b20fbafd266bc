#pragma once
// A building seen from inside: while a body with the volume's tag stands in it (the player in the
// house), the objects in `Hides` (the roof) are off, so the follow camera, which may rise above the
// walls, looks down into the rooms; they come back once that body has left.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class Cutaway : public Behaviour {
public:
    std::vector<ObjectRef> Hides;
    std::string Tag = "Player";

    static void describe(Schema<Cutaway>& s);

    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;

private:
    void show(bool shown);
};

}  // namespace fd
