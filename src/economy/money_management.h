#pragma once
// The coin wallet of the character shop: loads the balance when the shop starts, shows it, changes
// and stores it, and plays the shop's buy and refusal sounds. During play the level controller keeps
// the balance itself; both read and write the same stored key.
#include <cstdint>
#include <string>

#include "platform/core/reflect.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/text.h"

namespace fd {

class MoneyManagement : public Behaviour {
public:
    static constexpr int kDeveloperGift = 1000000;

    int totalMoney = 0;
    // The key ChangeMoney and the developer gift write; the shop's scene sets it.
    std::string totalMoneyKey = "TotalScore";
    Ref<Text> totalMoneyText;
    Ref<AudioSource> audioSource;
    std::string buyClip = "coin";
    std::string errorClip = "error";

    static void describe(Schema<MoneyManagement>& s);

    int GetMoney() const { return totalMoney; }
    // Adds (the name says set); stored under "TotalScore".
    void SetMoney(int value);
    // Adds; stored under totalMoneyKey.
    void ChangeMoney(int value);
    void UpdateDisplay();
    void PlayAudio(int id);

    void started() override;
    void update() override;

private:
    void add(std::int64_t value);
};

}  // namespace fd
