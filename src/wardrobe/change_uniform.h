#pragma once
// A wardrobe zone: while a body with the zone's tag stands in it, the change-clothes button is
// shown and told which outfit to put on, which zone offered it and which marker comes next; when
// that body walks out, the button goes again.
#include <string>

#include "platform/core/reflect.h"

namespace fd {

class ChangeUniform : public Behaviour {
public:
    ObjectRef Next;
    ObjectRef ClothButton;  // carries a ChangeClothes
    std::string Tag = "Player";
    int UniformNumber = 0;

    static void describe(Schema<ChangeUniform>& s);

    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;
};

}  // namespace fd
