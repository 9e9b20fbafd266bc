/*
 * Sums frame times from zero and writes the total every frame, rounded to the nearest second, so
 * 2.5 shows 3.
 */
#include "level_flow/counter.h"

#include <cmath>

#include "platform/core/world.h"

namespace fd {

void Counter::describe(Schema<Counter>& s) {
    s.field("timer", &Counter::timer).field("abc", &Counter::abc);
}

void Counter::started() {
    timer = 0;
}

void Counter::update() {
    timer += world().time().deltaTime;
    abc->text = std::to_string(std::llround(timer));
}

}  // namespace fd
