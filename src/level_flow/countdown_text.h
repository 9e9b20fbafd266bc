#pragma once
// The countdown display: whole minutes and the rest in seconds, each shown with at least two
// digits. The seconds are rounded to the nearest integer with ties to even, so 59.6 s left shows
// "00:60" and 12.5 s shows "00:12", as players of the game have always seen it.
#include <string>

namespace fd {

struct CountdownParts {
    float minutes = 0;
    float seconds = 0;
};

CountdownParts countdownParts(float timer);
std::string countdownText(const CountdownParts& parts);
inline std::string countdownText(float timer) {
    return countdownText(countdownParts(timer));
}

}  // namespace fd
