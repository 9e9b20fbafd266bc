#pragma once
// Turns the set of pairs touching in each step into Enter / Stay / Leave phases.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/physics_events.h"
#include "platform/physics/physics_id.h"

namespace fd::detail {

struct ContactRecord {
    PhysicsId first;
    PhysicsId second;
    OwnerId firstOwner = 0;
    OwnerId secondOwner = 0;
    bool secondIsTrigger = false;
    float distance = 0.0f;  // deepest point of the step; smaller is deeper
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

class ContactTracker {
public:
    // Called for each touching pair found in a step, in any order and as often as the pair shows up.
    void add(const ContactRecord& record);

    // Ends the step: each pair touching now is Enter or Stay, each pair touching only before is Leave.
    // Output is ordered by pair, so equal steps give equal reports.
    template <class Sink>
    void finish(Sink&& sink) {
        settle();
        std::size_t p = 0, c = 0;
        while (p < previous_.size() || c < current_.size()) {
            if (c == current_.size() || (p < previous_.size() && previous_[p].key < current_[c].key)) {
                sink(ContactPhase::Leave, previous_[p++].record);
            } else if (p == previous_.size() || current_[c].key < previous_[p].key) {
                sink(ContactPhase::Enter, current_[c++].record);
            } else {
                sink(ContactPhase::Stay, current_[c++].record);
                ++p;
            }
        }
        previous_.swap(current_);
        current_.clear();
    }

    // Drops every pair with this slot at once (it is removed or disabled) so a reused slot index
    // cannot inherit them; each dropped pair goes to the sink as a Leave.
    template <class Sink>
    void forget(std::uint32_t slot, Sink&& sink) {
        std::erase_if(previous_, [&](const Entry& e) {
            bool match = e.record.first.index == slot || e.record.second.index == slot;
            if (match) sink(ContactPhase::Leave, e.record);
            return match;
        });
        std::erase_if(current_, [&](const Entry& e) {
            return e.record.first.index == slot || e.record.second.index == slot;
        });
    }

    std::size_t touchingCount() const { return previous_.size(); }

private:
    struct Entry {
        std::uint64_t key = 0;
        ContactRecord record;
    };
    void settle();

    std::vector<Entry> current_;
    std::vector<Entry> previous_;
};

}  // namespace fd::detail
