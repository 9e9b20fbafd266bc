/*
 * Pairs gathered during a step are keyed without regard to order, then sorted and reduced to one
 * record each.
 */
#include "platform/physics/detail/contact_tracker.h"

#include <algorithm>

namespace fd::detail {

void ContactTracker::add(const ContactRecord& record) {
    std::uint32_t lo = std::min(record.first.index, record.second.index);
    std::uint32_t hi = std::max(record.first.index, record.second.index);
    // Slots 7 and 3 give the key (3 << 32) | 7 in either order.
    current_.push_back({(std::uint64_t{lo} << 32) | hi, record});
}

void ContactTracker::settle() {
    // A pair can come from several manifolds (compound shapes); keep its deepest contact.
    std::sort(current_.begin(), current_.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.record.distance < b.record.distance;
    });
    // unique keeps the first of equal neighbours, which the sort made the deepest.
    auto last = std::unique(current_.begin(), current_.end(),
                            [](const Entry& a, const Entry& b) { return a.key == b.key; });
    current_.erase(last, current_.end());
}

}  // namespace fd::detail
