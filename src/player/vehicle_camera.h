#pragma once
// The camera used while driving: it trails the car from behind and above, easing after it so
// that turns and bumps do not shake the view, and looks at a point over the car.
#include "platform/core/reflect.h"

namespace fd {

class VehicleCamera : public Behaviour {
public:
    ObjectRef target;
    float distance = 7;
    float height = 3;
    float lookHeight = 1;
    // Fraction of the remaining way covered per second.
    float followRate = 5;

    static void describe(Schema<VehicleCamera>& s);

    // Jumps straight to its place behind the car (when it is switched on).
    void snap();

    void enabled() override;
    void lateUpdate() override;

private:
    Vec3 wanted() const;
};

}  // namespace fd
