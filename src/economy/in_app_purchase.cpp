/*
 * Runs the shop screen around one shared number, ID: the arrows change it, and camera, price line
 * and buttons are then refreshed from it. Ownership lives in the stored preferences, not in the
 * object, so each refresh asks owned() again. Buying tests the wallet's balance, marks the
 * character and charges the price. A refusal opens the coins panel, from which a watched video
 * leads to a reward and a missing one to the NoVideo panel.
 */
#include "economy/in_app_purchase.h"

#include "economy/watch_video.h"
#include "platform/core/helpers.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {

namespace {

constexpr const char* kFirstRunKey = "FirstRun";
constexpr const char* kCarIdKey = "CarID";
// Marks a character as owned and also the first run as done; any other stored number reads as not
// owned or not done.
constexpr int kMarked = 3;
constexpr int kVideoReward = 100;

// Index 1 gives "Car1". Stored purchases hang on this spelling, so changing it would lose them.
std::string carKey(int index) {
    return "Car" + std::to_string(index);
}

}  // namespace

void InAppPurchase::describe(Schema<InAppPurchase>& s) {
    s.field("Camera", &InAppPurchase::Camera)
        .field("vehicles", &InAppPurchase::vehicles)
        .field("nextButton", &InAppPurchase::nextButton)
        .field("BackButton", &InAppPurchase::BackButton)
        .field("target", &InAppPurchase::target)
        .field("CamLookAt", &InAppPurchase::CamLookAt)
        .field("Price", &InAppPurchase::Price)
        .field("Lock", &InAppPurchase::Lock)
        .field("Buy", &InAppPurchase::Buy)
        .field("vehiclePriceText", &InAppPurchase::vehiclePriceText)
        .field("notEnoughCoinsPanel", &InAppPurchase::notEnoughCoinsPanel)
        .field("NoVideo", &InAppPurchase::NoVideo)
        .field("levelName", &InAppPurchase::levelName)
        .field("selectButtons", &InAppPurchase::selectButtons)
        .field("moneyManagement", &InAppPurchase::moneyManagement)
        .op("PrevCar", &InAppPurchase::PrevCar)
        .op("NextCar", &InAppPurchase::NextCar)
        .op("SelectCar", &InAppPurchase::SelectCar)
        .op("BuyCar", &InAppPurchase::BuyCar)
        .op("NotEnoughCoinsPanelOff", &InAppPurchase::NotEnoughCoinsPanelOff)
        .op("WatchVideo", &InAppPurchase::WatchVideo)
        .op("WatchVideoDone", &InAppPurchase::WatchVideoDone)
        .op("NoVideoPopUp", &InAppPurchase::NoVideoPopUp)
        .op("UpdateVehiclePrice", &InAppPurchase::UpdateVehiclePrice)
        .op("UpdateGuiButtons", &InAppPurchase::UpdateGuiButtons);
}

bool InAppPurchase::owned(int index) {
    return prefs().getInt(carKey(index)) == kMarked;
}

void InAppPurchase::showVehicle(int index, bool on) {
    if (const ObjectRef* v = entryAt(vehicles, index)) (*v)->setActive(on);
}

// The two halves are independent: where a list has no entry for ID, the camera keeps its earlier
// stand or look point.
void InAppPurchase::aimCamera() {
    if (const ObjectRef* t = entryAt(target, ID)) Camera->Target = *t;
    if (const ObjectRef* p = entryAt(CamLookAt, ID)) Camera->Player = *p;
}

void InAppPurchase::started() {
    showVehicle(0, true);
    BackButton->setActive(false);
    notEnoughCoinsPanel->setActive(false);
    if (!moneyManagement) moneyManagement = world().findOne<MoneyManagement>(true);
    // Character 0 is granted before PrevCar() below, whose button refresh already asks who is
    // owned.
    if (prefs().getInt(kFirstRunKey) != kMarked) {
        prefs().setInt(carKey(0), kMarked);
        prefs().setInt(kFirstRunKey, kMarked);
    }
    // ID is static and outlives the scene, so the shop may open with ID 1. This call steps it back
    // to 0, shows character 0 and aims the camera; with ID already 0 it only refreshes.
    PrevCar();
    moneyManagement->UpdateDisplay();
    UpdateVehiclePrice();
    UpdateGuiButtons();
}

void InAppPurchase::PrevCar() {
    if (ID > 0) {
        --ID;
        nextButton->setActive(true);
    }
    // Outside the step above, so the button also goes off when ID was 0 from the start.
    if (ID == 0) BackButton->setActive(false);
    prefs().setInt(kCarIdKey, ID);
    aimCamera();
    ID = prefs().getInt(kCarIdKey);
    // The stands are switched by fixed index, 0 on and 1 off, which fits a shop of two characters;
    // NextCar() does the reverse.
    showVehicle(0, true);
    showVehicle(1, false);
    UpdateGuiButtons();
    UpdateVehiclePrice();
}

void InAppPurchase::NextCar() {
    // With two vehicles, ID 0 passes (0 < 1) and becomes 1; a further press fails (1 < 1) and ID
    // stays.
    if (ID < count() - 1) {
        ++ID;
        BackButton->setActive(true);
    }
    if (count() == ID + 1) nextButton->setActive(false);
    prefs().setInt(kCarIdKey, ID);
    showVehicle(1, true);
    showVehicle(0, false);
    ID = prefs().getInt(kCarIdKey);
    aimCamera();
    UpdateGuiButtons();
    UpdateVehiclePrice();
}

void InAppPurchase::UpdateVehiclePrice() {
    // Character 0 reads as free without a look at the stored marks.
    if (ID != 0 && !owned(ID)) {
        vehiclePriceText->setEnabled(true);
        // The amount BuyCar charges, so the line never promises another price than the one paid.
        const int* price = entryAt(Price, ID);
        vehiclePriceText->text = price ? std::to_string(*price) : std::string();
    } else {
        vehiclePriceText->text = "Free";
    }
}

void InAppPurchase::UpdateGuiButtons() {
    if (owned(ID)) {
        Lock->setActive(false);
        Buy->setActive(false);
        selectButtons->setActive(true);
        vehiclePriceText->text = "Free";
    } else {
        Lock->setActive(true);
        Buy->setActive(true);
        selectButtons->setActive(false);
    }
}

void InAppPurchase::SelectCar() {
    // Pressing select on a character not owned has no effect.
    if (!owned(ID)) return;
    prefs().setInt(kCarIdKey, ID);
    world().loadSceneAsync(levelName);
}

void InAppPurchase::BuyCar() {
    const int* price = entryAt(Price, ID);
    if (!price) return;  // a stand without a price cannot be sold
    // A balance equal to the price is enough: 300 coins buy at 300, 299 open the panel.
    if (moneyManagement->GetMoney() < *price) {
        notEnoughCoinsPanel->setActive(true);
        return;
    }
    prefs().setInt(carKey(ID), kMarked);
    // SetMoney() adds, so the price goes in negative: 500 coins and a price of 300 leave 200.
    moneyManagement->SetMoney(-*price);
    Lock->setActive(false);
    Buy->setActive(false);
    selectButtons->setActive(true);
    moneyManagement->UpdateDisplay();
    vehiclePriceText->text = "Free";
}

// Closes both popups, so one operation serves whichever is open.
void InAppPurchase::NotEnoughCoinsPanelOff() {
    notEnoughCoinsPanel->setActive(false);
    NoVideo->setActive(false);
}

void InAppPurchase::WatchVideo() {
    // The fd:: is needed because inside this class the plain name WatchVideo means the method.
    // Without such a component on this object the press does nothing.
    if (auto* video = object().get<fd::WatchVideo>()) video->WatchVideoClicked();
}

// Also reached through videoWatched(); each call adds 100 coins and stores the new balance.
void InAppPurchase::WatchVideoDone() {
    notEnoughCoinsPanel->setActive(false);
    moneyManagement->SetMoney(kVideoReward);
    moneyManagement->UpdateDisplay();
}

void InAppPurchase::NoVideoPopUp() {
    notEnoughCoinsPanel->setActive(false);
    NoVideo->setActive(true);
}

void InAppPurchase::update() {
    // On the press, not while held, so the press that leaves for the main menu does not go on to
    // open its exit popup there.
    if (input().keyDown(Key::Escape)) world().loadScene("MainMenu");
}

}  // namespace fd
