/*
 * Hands each window event to four input sources, which stay registered with one Input for this
 * object's life.
 */
#include "platform/devices/devices.h"

#include "platform/input/input.h"

namespace fd {

Devices::Devices(Input& input) : input_(input) {
    input_.addSource(keyboard_);
    input_.addSource(pointer_);
    input_.addSource(controllers_);
    input_.addSource(focus_);
}

// Input keeps raw pointers to these members, so it must outlive this object.
Devices::~Devices() {
    input_.removeSource(focus_);
    input_.removeSource(controllers_);
    input_.removeSource(pointer_);
    input_.removeSource(keyboard_);
}

void Devices::handle(const WindowEvent& event, World& world, Vec2 screenSize) {
    keyboard_.handle(event);
    pointer_.handle(event, world, screenSize);
    controllers_.handle(event);
    focus_.handle(event);
}

}  // namespace fd
