/*
 * Plays the events in time order from a routine started at each enable, waiting only for the gap
 * to the next one.
 */
#include "platform/core/animation_events.h"

#include <algorithm>

#include "platform/core/world.h"

namespace fd {

void AnimationEvents::enabled() {
    startRoutine(play());
}

Routine AnimationEvents::play() {
    std::vector<size_t> order(Events.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable, so events that share a Time run in their listed order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return Events[a].Time < Events[b].Time; });
    float at = 0;
    for (size_t i : order) {
        float t = Events[i].Time;
        if (t > at) {
            co_await seconds(t - at);
            at = t;
        }
        Events[i].Call.invoke();
    }
}

}  // namespace fd
