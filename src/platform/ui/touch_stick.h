#pragma once
// Marks a UI rectangle as a place where a touch starts the on-screen joystick, so a control layout
// can put the stick where it draws it. While one is live, only such places start the stick and a
// drag anywhere else turns the camera; a screen with none keeps the left half for the stick.
#include "platform/core/reflect.h"

namespace fd {

class TouchStick final : public Component {
public:
    static void describe(Schema<TouchStick>&) {}
};

}  // namespace fd
