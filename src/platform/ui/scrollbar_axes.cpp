#include "platform/ui/scrollbar_axes.h"

#include <algorithm>

#include "platform/ui/scrollbar.h"

namespace fd {

void ScrollbarAxes::add(Scrollbar& bar) {
    if (std::find(live_.begin(), live_.end(), Ref<Scrollbar>(&bar)) == live_.end()) live_.emplace_back(&bar);
}

void ScrollbarAxes::remove(Scrollbar& bar) {
    std::erase(live_, Ref<Scrollbar>(&bar));
}

void ScrollbarAxes::contribute(InputContribution& frame) {
    // A scrollbar removed without going through disabled() (its world went first) reads as empty.
    std::erase_if(live_, [](const Ref<Scrollbar>& r) { return !r; });
    for (const auto& r : live_)
        if (!r->inputAxis.empty()) frame.offerAxis(r->inputAxis, r->axisValue());
}

}  // namespace fd
