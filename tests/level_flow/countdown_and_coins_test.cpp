// The countdown display and the coin arithmetic: pure functions, so tables of cases.
#include <gtest/gtest.h>

#include <limits>

#include "level_flow/coin_math.h"
#include "level_flow/countdown_text.h"

namespace fd {
namespace {

TEST(CountdownTextTest, MinutesAndRoundedSeconds) {
    struct Case {
        float timer;
        const char* shown;
    };
    const Case cases[] = {
        {200, "03:20"},    {250, "04:10"},    {120, "02:00"},
        {160, "02:40"},    {59.6f, "01:00"},  // the rounding carries into the minutes
        {59.4f, "00:59"},  {12.5f, "00:12"},  // ties go to the even neighbour
        {13.5f, "00:14"},  {119.5f, "02:00"}, {60.5f, "01:00"},
        {0.4f, "00:00"},   {0, "00:00"},      {600, "10:00"},
        {6000, "100:00"},  {-0.01f, "00:00"},  // the last frame may take it just below zero
        {-30.5f, "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(countdownText(c.timer), c.shown) << c.timer;
}

TEST(CountdownTextTest, PartsAreTheNumbersShown) {
    struct Case {
        float timer, minutes, seconds;
    };
    const Case cases[] = {
        {119.6f, 2, 0}, {61, 1, 1}, {-61, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}};
    for (const Case& c : cases) {
        const CountdownParts p = countdownParts(c.timer);
        EXPECT_EQ(p.minutes, c.minutes) << c.timer;
        EXPECT_EQ(p.seconds, c.seconds) << c.timer;
    }
}

TEST(CoinMathTest, AddingSaturatesAtTheLimits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t balance;
        std::int64_t delta;
        std::int32_t result;
    };
    const Case cases[] = {
        {100, 200, 300},
        {10, -20, -10},  // a hint may take the balance below zero
        {kMax - 50, 500, kMax},
        {kMax, 1, kMax},
        {kMax, -1, kMax - 1},
        {kMin + 5, -20, kMin},
        {kMin, kMax, -1},
        {0, std::numeric_limits<std::int64_t>::max(), kMax},
        {0, std::numeric_limits<std::int64_t>::min(), kMin},
        {kMin, std::numeric_limits<std::int64_t>::max(), kMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saturatingAdd(c.balance, c.delta), c.result) << c.balance << " + " << c.delta;
}

}  // namespace
}  // namespace fd
