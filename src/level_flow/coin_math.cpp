/*
 * Adds in 64 bits, then clamps to the 32-bit range.
 */
#include "level_flow/coin_math.h"

#include <limits>

namespace fd {

std::int32_t saturatingAdd(std::int32_t balance, std::int64_t delta) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Clamping the delta first keeps the sum itself inside 64 bits.
    if (delta > kMax - kMin) delta = kMax - kMin;
    // The bound is the full 32-bit span, 4294967295, so clamping never changes the result:
    // 2147483647 with a delta of -5000000000 still gives -2147483648.
    if (delta < kMin - kMax) delta = kMin - kMax;
    std::int64_t sum = static_cast<std::int64_t>(balance) + delta;
    if (sum > kMax) return static_cast<std::int32_t>(kMax);
    if (sum < kMin) return static_cast<std::int32_t>(kMin);
    return static_cast<std::int32_t>(sum);
}

}  // namespace fd
