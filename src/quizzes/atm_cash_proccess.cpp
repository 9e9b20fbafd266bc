/*
 * Handles the buy buttons and the video offer of the purchase window. Both buy operations go
 * through buy(), which either completes the whole purchase or only shows the not-enough-cash
 * panel. Two flags carry the state: bought_ ends buying for good, and videoAsked_ ties a video's
 * outcome to a request made here. The stick controls are switched off in started() and come back
 * only with a purchase.
 */
#include "quizzes/atm_cash_proccess.h"

#include "economy/watch_video.h"
#include "platform/core/helpers.h"
#include "platform/core/world.h"
#include "quizzes/panel_controller.h"

namespace fd {

void ATMCashProccess::describe(Schema<ATMCashProccess>& s) {
    s.field("GM", &ATMCashProccess::GM)
        .field("NotWnoughCash", &ATMCashProccess::NotWnoughCash)
        .field("EnglishBookBuy", &ATMCashProccess::EnglishBookBuy)
        .field("ScienceNotesBuy", &ATMCashProccess::ScienceNotesBuy)
        .field("PurchaseWindow", &ATMCashProccess::PurchaseWindow)
        .field("NoVideoNote", &ATMCashProccess::NoVideoNote)
        .field("AfterPurchase", &ATMCashProccess::AfterPurchase)
        .op("BuyEnglishBook", &ATMCashProccess::BuyEnglishBook)
        .op("BuyScienceNotes", &ATMCashProccess::BuyScienceNotes)
        .op("WatchVideo", &ATMCashProccess::WatchVideo)
        .op("NoVideo", &ATMCashProccess::NoVideo);
}

GameManager& ATMCashProccess::gm() {
    return panelController(GM, *this);
}

void ATMCashProccess::started() {
    // The window takes the stick's place until something is bought.
    gm().CharacterControlsOff();
}

void ATMCashProccess::BuyEnglishBook(int Cash) {
    buy(Cash, EnglishBookBuy);
}

void ATMCashProccess::BuyScienceNotes(int Cash) {
    buy(Cash, ScienceNotesBuy);
}

void ATMCashProccess::buy(int price, const ObjectRef& offer) {
    // One purchase closes the window; a second press in the same frame buys nothing more.
    if (bought_ || price < 0) return;
    GameManager& manager = gm();
    // A balance equal to the price is enough and leaves 0. With 50 coins and a price of 80 nothing
    // is taken and bought_ stays false, so the player can try again.
    if (manager.TotalScore < price) {
        NotWnoughCash->setActive(true);
        return;
    }
    bought_ = true;
    // The price is widened and negated: 80 is added as -80.
    manager.addToBalance(-static_cast<std::int64_t>(price));
    offer->setActive(false);
    NotWnoughCash->setActive(false);
    NoVideoNote->setActive(false);
    PurchaseWindow->setActive(false);
    manager.CharacterControls();
    setActiveAll(AfterPurchase, true);
}

void ATMCashProccess::WatchVideo() {
    // The panel goes at the press, so it cannot ask twice; it comes back with the next short buy.
    NotWnoughCash->setActive(false);
    // The namespace is needed because inside this class the plain name means the member function.
    auto* video = object().get<fd::WatchVideo>();
    if (!video) {
        NoVideoNote->setActive(true);
        return;
    }
    // Set before the call, so that an outcome reported during the call is not ignored.
    videoAsked_ = true;
    video->WatchVideoClicked();
}

// Closes both notes and leaves the purchase window open.
void ATMCashProccess::NoVideo() {
    NotWnoughCash->setActive(false);
    NoVideoNote->setActive(false);
}

void ATMCashProccess::videoWatched() {
    if (!videoAsked_) return;
    // Cleared before paying, so a repeated report for the same request adds nothing.
    videoAsked_ = false;
    gm().addToBalance(kVideoReward);
}

void ATMCashProccess::videoNotWatched() {
    if (!videoAsked_) return;
    videoAsked_ = false;
    NoVideoNote->setActive(true);
}

}  // namespace fd
