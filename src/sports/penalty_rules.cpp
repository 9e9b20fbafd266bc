/*
 * Pure functions of the goals and chances left, shared by the ball, the keeper and the play zone
 * so that they agree on side and outcome.
 */
#include "sports/penalty_rules.h"

namespace fd {

PenaltyOutcome penaltyOutcome(int goalsNeeded, int chancesLeft) {
    if (goalsNeeded <= 0) return PenaltyOutcome::Won;
    // Equal numbers still play on: 3 goals with 3 chances is Playing, 3 with 2 is Lost.
    if (chancesLeft < goalsNeeded) return PenaltyOutcome::Lost;
    return PenaltyOutcome::Playing;
}

PassSide passSideFor(int goalsNeeded) {
    // Counting down from 5, the sides run Daughter, Son, Daughter, Son, Son, then Daughter at 0.
    switch (goalsNeeded) {
        case 5:
        case 3:
        case 0:
            return PassSide::Daughter;
        default:
            return PassSide::Son;
    }
}

const std::string& passInstruction(int goalsNeeded) {
    static const std::string kDaughter = "Pass the Ball to Your Daughter";
    static const std::string kSon = "Pass the Ball to Your Son";
    return passSideFor(goalsNeeded) == PassSide::Daughter ? kDaughter : kSon;
}

std::string goalsRemainingText(int goalsNeeded) {
    return std::to_string(goalsNeeded) + " Goals Remaining";
}

std::string chancesLeftText(int chancesLeft) {
    return std::to_string(chancesLeft) + (chancesLeft == 1 ? " Chance Left" : " Chances Left");
}

}  // namespace fd
