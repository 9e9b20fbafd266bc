#pragma once
// Arithmetic on the coin balance. A balance near the 32-bit limits (a damaged or edited file, or
// a hint bought over and over) stops at the limit instead of wrapping to the other sign.
#include <cstdint>

namespace fd {

std::int32_t saturatingAdd(std::int32_t balance, std::int64_t delta);

}  // namespace fd
