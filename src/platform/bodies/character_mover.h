#pragma once
// An upright capsule moved by displacements: it slides along walls and climbs steps, and reports
// whether it stands on walkable ground and whether anything solid is right under it. Gravity is the
// caller's to apply. Placing its object elsewhere (a level start pose) moves the capsule with it.
#include "platform/core/reflect.h"
#include "platform/physics/physics_id.h"
#include "platform/physics/physics_world.h"

namespace fd {

class CharacterMover final : public Component {
public:
    float height = 1.8f;
    float radius = 0.35f;
    Vec3 center{0, 0.9f, 0};
    float stepOffset = 0.3f;
    float slopeLimit = 45;

    static void describe(Schema<CharacterMover>& s) {
        s.field("height", &CharacterMover::height)
            .field("radius", &CharacterMover::radius)
            .field("center", &CharacterMover::center)
            .field("stepOffset", &CharacterMover::stepOffset)
            .field("slopeLimit", &CharacterMover::slopeLimit);
    }

    // Moves the object by up to `displacement` (world space) and returns what it touched.
    CharacterState move(const Vec3& displacement);
    bool isGrounded() const { return state_.grounded; }
    bool contactBelow() const { return state_.contactBelow; }
    const CharacterState& state() const { return state_; }
    PhysicsId physicsId() const { return id_; }

    void enabled() override;
    void disabled() override;

private:
    friend class PhysicsService;
    PhysicsId id_;
    CharacterState state_;
};

}  // namespace fd
