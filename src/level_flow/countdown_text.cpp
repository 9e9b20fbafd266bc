#include "level_flow/countdown_text.h"

#include <cmath>
#include <cstdio>

namespace fd {

namespace {
std::string twoDigits(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld", std::llround(value));
    return buffer;
}
}  // namespace

CountdownParts countdownParts(float timer) {
    // nearbyint rounds ties to even in the default rounding mode; NaN shows as no time left.
    const float whole = std::nearbyint(timer > 0.0f ? timer : 0.0f);
    CountdownParts p;
    p.minutes = std::floor(whole / 60.0f);
    p.seconds = whole - p.minutes * 60.0f;
    return p;
}

std::string countdownText(const CountdownParts& parts) {
    return twoDigits(parts.minutes) + ":" + twoDigits(parts.seconds);
}

}  // namespace fd
