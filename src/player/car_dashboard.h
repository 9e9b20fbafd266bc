#pragma once
// The on-screen driving controls, switched on and off as a whole. While enabled they show their
// buttons and feed the car every frame: the stick axes and the arrow or WASD keys ("Vertical"
// forward is the accelerator, back the brake and reverse; "Horizontal" steers), and the on-screen
// pedals, which hold for a moment after each press so that a held touch (pressed again every
// frame) keeps the pedal down. Disabled, they hide their buttons and their own backdrop image, and
// let go of every pedal.
#include <vector>

#include "platform/core/reflect.h"
#include "player/vehicle_controller.h"

namespace fd {

class CarDashboard : public Behaviour {
public:
    Ref<VehicleController> vehicle;
    // Shown while the controls are on.
    std::vector<ObjectRef> buttons;
    // How long one press of an on-screen pedal holds it down, in seconds of real time.
    float holdTime = 0.25f;

    static void describe(Schema<CarDashboard>& s);

    void Accelerate();
    void Brake();
    void Left();
    void Right();

    // What the controls give the car this frame.
    VehicleControls current() const;

    void created() override;
    void enabled() override;
    void disabled() override;
    void update() override;

private:
    enum Pedal { kAccelerate, kBrake, kLeft, kRight, kPedals };
    void hold(Pedal p);
    void show(bool on);
    double heldUntil_[kPedals] = {0, 0, 0, 0};
};

}  // namespace fd
