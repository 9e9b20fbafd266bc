#pragma once
// Broadphase groups and masks. Bullet pairs two objects only when each one's group is in the other's
// mask, so the masks below decide which pairs can ever touch or overlap.
namespace fd::detail {

inline constexpr int kGroupDynamic = 1 << 6;         // dynamic bodies, vehicle chassis
inline constexpr int kGroupKinematic = 1 << 7;       // kinematic bodies, characters, moving solid volumes
inline constexpr int kGroupStatic = 1 << 8;          // solid volumes that stay put
inline constexpr int kGroupTrigger = 1 << 9;         // trigger volumes that stay put
inline constexpr int kGroupMovingTrigger = 1 << 10;  // trigger volumes the runtime carries around

inline constexpr int kSolidGroups = kGroupDynamic | kGroupKinematic | kGroupStatic;
inline constexpr int kTriggerGroups = kGroupTrigger | kGroupMovingTrigger;
inline constexpr int kAllGroups = kSolidGroups | kTriggerGroups;

// Static and kinematic things never collide with each other (nothing would respond and nothing is
// reported); static zones ignore static geometry and each other.
inline constexpr int maskFor(int group) {
    switch (group) {
        case kGroupDynamic:
            return kAllGroups;
        case kGroupKinematic:
            return kGroupDynamic | kTriggerGroups;
        case kGroupStatic:
            return kGroupDynamic | kGroupMovingTrigger;
        case kGroupTrigger:
            return kGroupDynamic | kGroupKinematic | kGroupMovingTrigger;
        case kGroupMovingTrigger:
            return kAllGroups;
        default:
            return 0;
    }
}

}  // namespace fd::detail
