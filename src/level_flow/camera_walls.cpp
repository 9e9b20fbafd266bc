/*
 * One line cast decides: only a hit tagged "Wall" moves the camera, to kWallGap off the surface
 * along its normal.
 */
#include "level_flow/camera_walls.h"

#include "platform/core/game_object.h"

namespace fd {

Vec3 inFrontOfWalls(const Vec3& from, const Vec3& wanted, const GameObject* ignore, CastHit& hit) {
    hit = lineCast(from, wanted, ignore);
    if (hit.hit && hit.tag == "Wall") return hit.point + hit.normal * kWallGap;
    return wanted;
}

}  // namespace fd
