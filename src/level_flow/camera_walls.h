#pragma once
// Cameras that film the player indoors keep in front of the walls (objects tagged "Wall"): a camera
// wanted beyond a wall stands just in front of it, on the line from what it films.
#include "platform/bodies/physics_service.h"

namespace fd {

// Gap kept between a camera and a wall it was pulled in by.
inline constexpr float kWallGap = 0.1f;

// Where a camera wanted at `wanted` stands when it films from `from`: in front of a wall the line
// between them meets first, else where it was wanted. `hit` is what the line met; `ignore` (the
// filmed character, say) is passed through.
Vec3 inFrontOfWalls(const Vec3& from, const Vec3& wanted, const GameObject* ignore, CastHit& hit);

}  // namespace fd
