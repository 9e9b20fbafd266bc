#pragma once
// The arithmetic of the penalty game, apart from the ball so that it can be read at a glance: five
// goals to score with eight kicks, and which child the next pass should go to.
#include <string>

namespace fd {

inline constexpr int kGoalsToWin = 5;
inline constexpr int kPenaltyChances = 8;

enum class PenaltyOutcome { Playing, Won, Lost };

// After a kick has used its chance: the game is won with no goal still needed, and lost as soon as
// fewer kicks remain than goals are still needed, since then not even scoring with every one of
// them would be enough.
PenaltyOutcome penaltyOutcome(int goalsNeeded, int chancesLeft);

enum class PassSide { Daughter, Son };

// The child the next pass should go to, by the goals still needed; the keeper guards the other side.
PassSide passSideFor(int goalsNeeded);

// "Pass the Ball to Your Daughter" or "... Son".
const std::string& passInstruction(int goalsNeeded);
// "4 Goals Remaining".
std::string goalsRemainingText(int goalsNeeded);
// "7 Chances Left", "1 Chance Left".
std::string chancesLeftText(int chancesLeft);

}  // namespace fd
