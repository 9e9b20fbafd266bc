/*
 * Holds the balance in memory and mirrors it to the label and the stored preferences. started()
 * loads it; each later change runs through add(), which clamps and redraws, and then the caller
 * stores the result under its own key. Sounds go through the object's audio source, or the world
 * when it has none.
 */
#include "economy/money_management.h"

#include <limits>

#include "economy/money_format.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {

namespace {

constexpr const char* kBalanceKey = "TotalScore";

// A balance near the 32-bit limits (an edited file, the developer gift pressed over and over) stops
// at the limit instead of wrapping round to the other sign.
std::int32_t addClamped(std::int32_t balance, std::int64_t delta) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Summed in 64 bits so the limit tests see the true result: 2147483000 + 1000000 is
    // 2148483000, which comes back as 2147483647.
    std::int64_t sum = static_cast<std::int64_t>(balance) + delta;
    if (sum > kMax) return static_cast<std::int32_t>(kMax);
    if (sum < kMin) return static_cast<std::int32_t>(kMin);
    return static_cast<std::int32_t>(sum);
}

}  // namespace

void MoneyManagement::describe(Schema<MoneyManagement>& s) {
    s.field("totalMoney", &MoneyManagement::totalMoney)
        .field("totalMoneyKey", &MoneyManagement::totalMoneyKey)
        .field("totalMoneyText", &MoneyManagement::totalMoneyText)
        .field("audioSource", &MoneyManagement::audioSource)
        .field("buyClip", &MoneyManagement::buyClip)
        .field("errorClip", &MoneyManagement::errorClip)
        .op("SetMoney", &MoneyManagement::SetMoney)
        .op("ChangeMoney", &MoneyManagement::ChangeMoney)
        .op("UpdateDisplay", &MoneyManagement::UpdateDisplay)
        .op("PlayAudio", &MoneyManagement::PlayAudio);
}

void MoneyManagement::started() {
    // Replaces whatever source was set before with the one on this object; PlayAudio() copes with
    // an empty result.
    audioSource = object().get<AudioSource>();
    totalMoney = prefs().getInt(kBalanceKey);
    UpdateDisplay();
}

// Changes memory and label only. Storing is left to the callers because they write to different
// keys.
void MoneyManagement::add(std::int64_t value) {
    totalMoney = addClamped(totalMoney, value);
    UpdateDisplay();
}

void MoneyManagement::SetMoney(int value) {
    add(value);
    // Stores the clamped total, not the amount added, so label and store agree.
    prefs().setInt(kBalanceKey, totalMoney);
}

void MoneyManagement::ChangeMoney(int value) {
    add(value);
    // An empty key skips the storing, while the balance and the label still change.
    if (!totalMoneyKey.empty()) prefs().setInt(totalMoneyKey, totalMoney);
}

void MoneyManagement::UpdateDisplay() {
    totalMoneyText->text = formatMoney(totalMoney, playerLocale());
}

void MoneyManagement::PlayAudio(int id) {
    // Id 0 plays the buy sound and every other id the error sound.
    const std::string& clip = id == 0 ? buyClip : errorClip;
    if (AudioSource* source = audioSource.get())
        source->playOneShot(clip);
    else
        world().playSound(clip, 1);
}

void MoneyManagement::update() {
    // Shortcuts for testing the shop on a desk; a player's build never reacts to them.
    if (!settings().developerMode) return;
    // Clears all preferences, the ownership marks as well as the balance.
    if (input().keyDown(Key::H)) prefs().deleteAll();
    if (input().keyDown(Key::E) && !totalMoneyKey.empty())
        prefs().setInt(totalMoneyKey, addClamped(prefs().getInt(totalMoneyKey), kDeveloperGift));
}

}  // namespace fd
