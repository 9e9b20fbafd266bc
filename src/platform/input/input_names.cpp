/*
 * Finds an axis or button by exact, case-sensitive name; the index returned also serves
 * kAxisBounded and the value arrays in InputContribution.
 */
#include "platform/input/input_names.h"

namespace fd {

std::optional<std::size_t> axisIndex(std::string_view name) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return i;
    return std::nullopt;
}

std::optional<std::size_t> buttonIndex(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
        if (kButtonNames[i] == name) return i;
    return std::nullopt;
}

}  // namespace fd
