#pragma once
// The character shop: two characters on their stands, arrows between them, a lock and a buy button
// over one not yet owned, select buttons for an owned one. Character 0 is owned from the first
// run; character 1 is bought once with coins. `ID`, the selected character, is read by every
// gameplay behaviour that picks the player character.
#include <string>
#include <vector>

#include "economy/in_app_camera.h"
#include "economy/money_management.h"
#include "economy/rewarded_video_listener.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace fd {

class InAppPurchase : public Behaviour, public RewardedVideoListener {
public:
    Ref<InAppCamera> Camera;
    std::vector<ObjectRef> vehicles;
    ObjectRef nextButton;
    ObjectRef BackButton;
    std::vector<ObjectRef> target;
    std::vector<ObjectRef> CamLookAt;
    std::vector<int> Price;
    ObjectRef Lock;
    ObjectRef Buy;
    // The selected character for the rest of the run; 0 at program start.
    static inline int ID = 0;
    Ref<Text> vehiclePriceText;
    ObjectRef notEnoughCoinsPanel;
    ObjectRef NoVideo;
    std::string levelName = "Day_Scene";
    ObjectRef selectButtons;
    Ref<MoneyManagement> moneyManagement;

    static void describe(Schema<InAppPurchase>& s);

    // Whether character `index` is owned ("Car<index>" holds 3).
    static bool owned(int index);

    void PrevCar();
    void NextCar();
    void SelectCar();
    void BuyCar();
    void NotEnoughCoinsPanelOff();
    void WatchVideo();
    void WatchVideoDone();
    void NoVideoPopUp();
    void UpdateVehiclePrice();
    void UpdateGuiButtons();

    void videoWatched() override { WatchVideoDone(); }
    void videoNotWatched() override { NoVideoPopUp(); }

    void started() override;
    void update() override;

private:
    void showVehicle(int index, bool on);
    void aimCamera();
    int count() const { return static_cast<int>(vehicles.size()); }
};

}  // namespace fd
