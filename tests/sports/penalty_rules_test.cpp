// The arithmetic of the penalty game: when it is won or lost, and which child to pass to.
#include <gtest/gtest.h>

#include "sports/penalty_rules.h"

namespace fd {
namespace {

TEST(PenaltyOutcome, LostOnceFewerChancesRemainThanGoalsAreNeeded) {
    struct Case {
        int goalsNeeded, chancesLeft;
        PenaltyOutcome outcome;
    };
    const Case cases[] = {
        {5, 8, PenaltyOutcome::Playing},  // the start: three misses to spare
        {5, 5, PenaltyOutcome::Playing},  // every kick must score now
        {5, 4, PenaltyOutcome::Lost},     // the fourth miss
        {1, 1, PenaltyOutcome::Playing},  // the last chance for the last goal
        {1, 0, PenaltyOutcome::Lost},    {3, 2, PenaltyOutcome::Lost}, {2, 7, PenaltyOutcome::Playing},
        {0, 3, PenaltyOutcome::Won},     {0, 0, PenaltyOutcome::Won},  // the fifth goal with the eighth kick
                                                                       // still wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(penaltyOutcome(c.goalsNeeded, c.chancesLeft), c.outcome)
            << c.goalsNeeded << " goals needed, " << c.chancesLeft << " chances left";
}

TEST(PassInstruction, AlternatesFromTheDaughterWithTheSonTwiceAtTheEnd) {
    const char* kExpected[] = {
        "Pass the Ball to Your Daughter",  // 0: after the win
        "Pass the Ball to Your Son",       // 1
        "Pass the Ball to Your Son",       // 2
        "Pass the Ball to Your Daughter",  // 3
        "Pass the Ball to Your Son",       // 4
        "Pass the Ball to Your Daughter",  // 5: the first kick
    };
    for (int goals = 0; goals <= 5; ++goals) EXPECT_EQ(passInstruction(goals), kExpected[goals]) << goals;
    EXPECT_EQ(goalsRemainingText(5), "5 Goals Remaining");
    EXPECT_EQ(chancesLeftText(1), "1 Chance Left");
    EXPECT_EQ(chancesLeftText(0), "0 Chances Left");
}

}  // namespace
}  // namespace fd
