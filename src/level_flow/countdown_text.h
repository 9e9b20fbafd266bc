#pragma once
// The countdown display: the time left in whole seconds (rounded to the nearest, ties to even, so
// 12.5 s shows "00:12"), as minutes and the seconds left over, each with at least two digits. The
// rounding carries into the minutes: 59.6 s shows "01:00", never "00:60". The last frame may take
// the timer just below zero; the display stops at "00:00".
#include <string>

namespace fd {

struct CountdownParts {
    float minutes = 0;
    float seconds = 0;  // 0..59
};

CountdownParts countdownParts(float timer);
std::string countdownText(const CountdownParts& parts);
inline std::string countdownText(float timer) {
    return countdownText(countdownParts(timer));
}

}  // namespace fd
