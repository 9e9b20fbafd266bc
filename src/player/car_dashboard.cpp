#include "player/car_dashboard.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "platform/ui/image.h"

namespace fd {

void CarDashboard::describe(Schema<CarDashboard>& s) {
    s.field("vehicle", &CarDashboard::vehicle)
        .field("buttons", &CarDashboard::buttons)
        .field("holdTime", &CarDashboard::holdTime)
        .op("Accelerate", &CarDashboard::Accelerate)
        .op("Brake", &CarDashboard::Brake)
        .op("Left", &CarDashboard::Left)
        .op("Right", &CarDashboard::Right);
}

void CarDashboard::hold(Pedal p) {
    // Presses count only while the controls are on, like the buttons that send them.
    if (!isEnabled() || !object().activeInHierarchy()) return;
    heldUntil_[p] = world().time().unscaledTime + holdTime;
}
void CarDashboard::Accelerate() {
    hold(kAccelerate);
}
void CarDashboard::Brake() {
    hold(kBrake);
}
void CarDashboard::Left() {
    hold(kLeft);
}
void CarDashboard::Right() {
    hold(kRight);
}

VehicleControls CarDashboard::current() const {
    const Input& in = input();
    const double now = world().time().unscaledTime;
    auto pedal = [&](Pedal p) { return heldUntil_[p] > now ? 1.0f : 0.0f; };
    auto key = [&](Key a, Key b) { return in.key(a) || in.key(b) ? 1.0f : 0.0f; };
    const float throttle = in.axis("Vertical"), steer = in.axis("Horizontal");
    VehicleControls c;
    c.accelerate = std::max({pedal(kAccelerate), key(Key::Up, Key::W), std::max(throttle, 0.0f)});
    c.brake = std::max({pedal(kBrake), key(Key::Down, Key::S), std::max(-throttle, 0.0f)});
    c.left = std::max({pedal(kLeft), key(Key::Left, Key::A), std::max(-steer, 0.0f)});
    c.right = std::max({pedal(kRight), key(Key::Right, Key::D), std::max(steer, 0.0f)});
    return c;
}

void CarDashboard::show(bool on) {
    if (auto* backdrop = object().get<Image>()) backdrop->setEnabled(on);
    for (auto& b : buttons)
        if (GameObject* o = b.get()) o->setActive(on);
}

// Controls that start switched off never hear disabled(): hide them here.
void CarDashboard::created() {
    if (!isEnabled()) show(false);
}

void CarDashboard::enabled() {
    show(true);
}

// Also runs while a scene is taken down, when the car or the buttons may be gone already.
void CarDashboard::disabled() {
    std::fill(std::begin(heldUntil_), std::end(heldUntil_), 0.0);
    if (auto* v = vehicle.get()) v->setControls({});
    show(false);
}

void CarDashboard::update() {
    vehicle->setControls(current());
}

}  // namespace fd
