#pragma once
// A spot where a button of the world can be reached (the lamp's switch by the bed): while a body
// with the spot's tag stands in its volume the button shows, and it goes when that body walks out.
#include <string>

#include "platform/core/reflect.h"

namespace fd {

class ButtonSpot : public Behaviour {
public:
    ObjectRef Button;
    std::string Tag = "Player";

    static void describe(Schema<ButtonSpot>& s);

    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;
};

}  // namespace fd
