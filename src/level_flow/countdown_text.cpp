#include "level_flow/countdown_text.h"

#include <cmath>
#include <cstdio>

namespace fd {

namespace {
// At least two digits, the sign in front of them: -1 -> "-01".
std::string twoDigits(float value) {
    long long v = std::llround(value);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%02lld", v < 0 ? "-" : "", v < 0 ? -v : v);
    return buffer;
}
}  // namespace

CountdownParts countdownParts(float timer) {
    CountdownParts p;
    p.minutes = std::floor(timer / 60.0f);
    // fmod keeps the sign of the timer; nearbyint rounds ties to even in the default mode.
    p.seconds = std::nearbyint(std::fmod(timer, 60.0f));
    return p;
}

std::string countdownText(const CountdownParts& parts) {
    return twoDigits(parts.minutes) + ":" + twoDigits(parts.seconds);
}

}  // namespace fd
