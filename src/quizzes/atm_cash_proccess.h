#pragma once
// The shop's purchase window in front of the cash machine: school things for coins, each at the
// price its buy button passes. Buying one closes the window and opens the next step; with too few
// coins the not-enough-cash panel offers coins for a rewarded video, paid when the video has been
// watched and only for a video this window asked for. The balance never goes below zero.
#include <cstdint>
#include <vector>

#include "economy/rewarded_video_listener.h"
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class ATMCashProccess : public Behaviour, public RewardedVideoListener {
public:
    static constexpr int kVideoReward = 100;

    Ref<GameManager> GM;
    ObjectRef NotWnoughCash;
    ObjectRef EnglishBookBuy;
    ObjectRef ScienceNotesBuy;
    ObjectRef PurchaseWindow;
    // Shown when no video could be shown; closed with the not-enough-cash panel's close button.
    ObjectRef NoVideoNote;
    // Switched on once something has been bought: the way on.
    std::vector<ObjectRef> AfterPurchase;

    static void describe(Schema<ATMCashProccess>& s);

    void BuyEnglishBook(int Cash);
    void BuyScienceNotes(int Cash);
    void WatchVideo();
    void NoVideo();

    void videoWatched() override;
    void videoNotWatched() override;

    void started() override;

private:
    void buy(int price, const ObjectRef& offer);
    GameManager& gm();

    bool videoAsked_ = false;
    bool bought_ = false;
};

}  // namespace fd
