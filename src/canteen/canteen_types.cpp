/*
 * Makes the canteen's three behaviour types known to the reflection system, each under a string
 * equal to its class name.
 */
#include "canteen/canteen_types.h"

#include "canteen/buy_food.h"
#include "canteen/pick_tray.h"
#include "canteen/tray_in_hands.h"
#include "platform/core/reflect.h"

namespace fd {

void registerCanteenTypes() {
    registerType<PickTray>("PickTray");
    registerType<BuyFood>("BuyFood");
    registerType<TrayInHands>("TrayInHands");
}

}  // namespace fd
