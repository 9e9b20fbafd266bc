/*
 * Registers the behaviours of the economy folder, from the wallet to the promo buttons, each under
 * a name spelled like its class, in one call to registerEconomyTypes().
 */
#include "economy/economy_types.h"

#include "economy/ad_manager.h"
#include "economy/in_app_camera.h"
#include "economy/in_app_purchase.h"
#include "economy/money_management.h"
#include "economy/promos.h"
#include "economy/watch_video.h"
#include "platform/core/reflect.h"

namespace fd {

void registerEconomyTypes() {
    registerType<MoneyManagement>("MoneyManagement");
    registerType<InAppCamera>("InAppCamera");
    registerType<InAppPurchase>("InAppPurchase");
    registerType<AdManager>("AdManager");
    registerType<WatchVideo>("WatchVideo");
    registerType<Promos>("Promos");
}

}  // namespace fd
