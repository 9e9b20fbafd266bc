#pragma once
// How a level ends: its countdown, the success or failure sequence (each at most once per
// attempt, whichever comes first), the reward and the balance, the win popups and what their
// buttons save. A plain part of the level controller, which owns it; the popups and the score stay
// the controller's fields.
#include <cstdint>

#include "platform/core/routine.h"

namespace fd {

class GameManager;

class LevelEnd {
public:
    explicit LevelEnd(GameManager& gm) : gm_(gm) {}

    // ---- the balance ----
    // The stored balance read into TotalScore and its label, when the level starts.
    void readBalance();
    // Every change of the balance goes through here: saturating, stored, and shown while the play
    // interface is up.
    void addToBalance(std::int64_t delta);
    int balance() const;

    // ---- the countdown ----
    void startCountdown();
    // Once a frame: runs the countdown while it is started, shows it, and fails the level at 0.
    void tickCountdown();

    // ---- the end ----
    void succeed();
    void fail();
    // Whether this attempt has begun its success or failure sequence.
    bool ended() const { return ended_ != End::None; }
    // The level's promotion panel on the win popup.
    void showPromotion();
    // The won level stored as played, before the scene the win popup's button leads to.
    void saveProgress();

private:
    enum class End { None, Success, Failure };

    Routine successSequence();
    Routine failureSequence();

    GameManager& gm_;
    End ended_ = End::None;
    bool timeUp_ = false;  // the failure came from the countdown
};

}  // namespace fd
