/*
 * Counts the level down and runs its one ending, win or failure. The countdown calls fail() itself
 * at zero; succeed() and fail() both check ended_, so the first to arrive starts its sequence and
 * later calls do nothing. Each sequence is a routine that takes the play interface away, waits two
 * seconds, opens its popup and freezes the game last. TotalScore is the working copy of the
 * balance, and both the win reward and addToBalance() write it through to the preferences.
 */
#include "level_flow/level_end.h"

#include <string>

#include "level_flow/cl_progress.h"
#include "level_flow/coin_math.h"
#include "level_flow/countdown_text.h"
#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/win_statement.h"
#include "platform/core/helpers.h"
#include "platform/runtime/services.h"
#include "story/t_text.h"

namespace fd {

namespace {
constexpr float kEndPopupDelay = 2.0f;
// Levels whose win keeps the current camera, and whose failure does.
constexpr int kWinKeepsCamera = 13;
constexpr int kFailKeepsCamera = 2;
constexpr int kRateButtonLevel = 2;
constexpr const char* kTimeUpMessage = "Time is up! Try again!";
}  // namespace

// ---- the balance ----------------------------------------------------------------------------------

void LevelEnd::readBalance() {
    gm_.TotalScore = prefs().getInt(keys::kTotalScore);
    gm_.ScoreText->text = std::to_string(gm_.TotalScore);
}

void LevelEnd::addToBalance(std::int64_t delta) {
    GameManager& gm = gm_;
    gm.TotalScore = saturatingAdd(gm.TotalScore, delta);
    prefs().setInt(keys::kTotalScore, gm.TotalScore);
    // A change made while the label is hidden leaves its old text; the next one made with the
    // label showing writes the whole total, so the label catches up.
    if (GameObject* label = gm.ScoreText.object(); label && label->activeInHierarchy())
        gm.ScoreText->text = std::to_string(gm.TotalScore);
}

int LevelEnd::balance() const {
    return gm_.TotalScore;
}

// ---- the countdown --------------------------------------------------------------------------------

void LevelEnd::startCountdown() {
    // timer must already hold the level's countdown: if it is still 0 here, the next tick fails
    // the level.
    gm_.timerStart = true;
}

void LevelEnd::tickCountdown() {
    GameManager& gm = gm_;
    if (gm.timerStart && gm.timer > 0) gm.timer -= gm.world().time().deltaTime;
    CountdownParts parts = countdownParts(gm.timer);
    gm.minutes = parts.minutes;
    gm.seconds = parts.seconds;
    gm.TimerText->text = countdownText(parts);
    if (gm.timerStart && gm.timer <= 0) {
        // Set only while no ending has begun, so a countdown that runs out after another failure
        // leaves that failure's message alone. It has to come before fail(), which sets ended_.
        if (!ended()) timeUp_ = true;
        fail();
    }
}

// ---- the end --------------------------------------------------------------------------------------

void LevelEnd::succeed() {
    // A level ends once: a second finish, or a failure after the win, changes nothing.
    if (ended_ != End::None || !gm_.hasLevel()) return;
    // Marked before the routine starts, so a second call in the same frame is already turned away.
    ended_ = End::Success;
    gm_.startRoutine(successSequence());
}

void LevelEnd::fail() {
    if (ended_ != End::None || !gm_.hasLevel()) return;
    ended_ = End::Failure;
    gm_.startRoutine(failureSequence());
}

Routine LevelEnd::successSequence() {
    GameManager& gm = gm_;
    gm.playInterface().hide();
    gm.playInterface().offerPause(nullptr);
    // The label is left alone: the play interface is hidden from here on.
    if (const int* reward = entryAt(gm.levelScore, gm.Level))
        gm.TotalScore = saturatingAdd(gm.TotalScore, *reward);
    // Stored before the first wait, so leaving the scene during the popup delay does not lose the
    // reward.
    prefs().setInt(keys::kTotalScore, gm.TotalScore);
    setActiveAll(gm.CharacterGUI, false);
    // hide() only put the map away for later; this clears that record too, so a later show() does
    // not bring the map back.
    gm.playInterface().mapOff();
    gm.timerStart = false;
    if (gm.Level != kWinKeepsCamera) gm.cameras().toEndCamera();
    gm.CarCamera->setActive(false);
    co_await fd::seconds(kEndPopupDelay);
    showPromotion();
    if (auto* statements = gm.object().get<WinStatement>())
        if (auto* typed = gm.WinText ? gm.WinText->get<T_Text>() : nullptr)
            if (const std::string* s = entryAt(statements->LevelWinStatements, gm.Level))
                typed->Statement = *s;
    gm.PopupCanvas->setActive(true);
    // Both branches freeze the game about seven seconds after the win: 2 + 2 + 3 on an ordinary
    // level, 2 + 1 + 4 on the last one.
    if (gm.Level != GameManager::kLastLevel) {
        gm.Win->setActive(true);
        co_await fd::seconds(2);
        gm.WinText->setActive(true);
        co_await fd::seconds(3);
        if (gm.Level == kRateButtonLevel) gm.RateBtnInWin->setActive(true);
        gm.setTimeScale(0);
    } else {
        gm.WinEnd->setActive(true);
        co_await fd::seconds(1);
        if (GameObject* o = gm.WinEndText.object()) o->setActive(true);
        co_await fd::seconds(4);
        gm.setTimeScale(0);
    }
}

Routine LevelEnd::failureSequence() {
    GameManager& gm = gm_;
    if (gm.Level != kFailKeepsCamera) gm.cameras().toEndCamera();
    setActiveAll(gm.CharacterGUI, false);
    gm.playInterface().hide();
    gm.playInterface().offerPause(nullptr);
    gm.timerStart = false;
    co_await fd::seconds(kEndPopupDelay);
    gm.PopupCanvas->setActive(true);
    // A player whose time ran out is told so, not left to guess what went wrong.
    if (timeUp_)
        if (Text* message = gm.LooseText.get()) message->text = kTimeUpMessage;
    gm.Loose->setActive(true);
    gm.setTimeScale(0);
}

void LevelEnd::showPromotion() {
    const ObjectRef* panels[] = {&gm_.promo1, &gm_.promo2, &gm_.promo3, &gm_.promo4};
    // The second modulo keeps the index in 0..3 even for a negative Level: 6 gives 2 and so
    // promo3, -1 gives -1, then 3 and so promo4.
    if (GameObject* panel = panels[((gm_.Level % 4) + 4) % 4]->get()) panel->setActive(true);
}

void LevelEnd::saveProgress() {
    if (auto* progress = gm_.object().get<CLProgress>()) progress->UpdateLevel(keys::kLevel, gm_.Level);
}

}  // namespace fd
