/*
 * Builds a complete shop in a Runtime's world so that tests can call its button methods and read
 * the results from the objects. The constructor only creates and wires; the components start in
 * the first frame after it. Tests therefore store prefs beforehand and run a frame before they
 * check the shop's state.
 */
#pragma once
// A character shop built in code: two stands, the arrows, lock, buy and select buttons, the price
// line, the two panels, the wallet and the camera, wired as the shop's scene wires them.
#include "economy/in_app_camera.h"
#include "economy/in_app_purchase.h"
#include "economy/money_management.h"
#include "economy/watch_video.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"

namespace fd::testing_shop {

// The pointers are borrowed from the world, so a Shop must not outlive its Runtime, and a pointer
// is dead once its object is removed.
struct Shop {
    Runtime& rt;
    InAppPurchase* shop = nullptr;
    MoneyManagement* wallet = nullptr;
    InAppCamera* camera = nullptr;
    GameObject* car[2] = {nullptr, nullptr};
    GameObject* stand[2] = {nullptr, nullptr};
    GameObject* look[2] = {nullptr, nullptr};
    GameObject *next = nullptr, *back = nullptr, *lock = nullptr, *buy = nullptr, *select = nullptr;
    GameObject *notEnough = nullptr, *noVideo = nullptr;
    Text *price = nullptr, *money = nullptr;

    // The price applies to character 1; character 0 costs 0.
    explicit Shop(Runtime& runtime, int characterPrice = 1500) : rt(runtime) {
        World& w = rt.world();
        auto& cam = w.create("Camera");
        camera = cam.add<InAppCamera>();
        for (int i = 0; i < 2; ++i) {
            car[i] = &w.create("Character" + std::to_string(i));
            stand[i] = &w.create("Stand" + std::to_string(i));
            // Each stand is 5 m behind its look point and 1 m above it, with 10 m between the two
            // pairs.
            stand[i]->setPosition(Vec3(i * 10.0f, 2, -5));
            look[i] = &w.create("Look" + std::to_string(i));
            look[i]->setPosition(Vec3(i * 10.0f, 1, 0));
        }
        next = &w.create("Next");
        back = &w.create("Back");
        lock = &w.create("Lock");
        buy = &w.create("Buy");
        select = &w.create("Select");
        notEnough = &w.create("NotWnoughCash");
        // Starts inactive, unlike `notEnough`, which the shop has to hide when it starts.
        noVideo = &w.create("NoVideo", nullptr, false);
        price = w.create("Price").add<Text>();
        auto& walletObject = w.create("Wallet");
        money = walletObject.add<Text>();
        wallet = walletObject.add<MoneyManagement>();
        wallet->totalMoneyText = money;

        auto& o = w.create("Shop");
        shop = o.add<InAppPurchase>();
        // Shares the shop's object, so removing that object takes both components away.
        o.add<WatchVideo>();
        shop->Camera = camera;
        shop->vehicles = {car[0], car[1]};
        shop->nextButton = next;
        shop->BackButton = back;
        shop->target = {stand[0], stand[1]};
        shop->CamLookAt = {look[0], look[1]};
        shop->Price = {0, characterPrice};
        shop->Lock = lock;
        shop->Buy = buy;
        shop->vehiclePriceText = price;
        shop->notEnoughCoinsPanel = notEnough;
        shop->NoVideo = noVideo;
        shop->selectButtons = select;
    }
    void frames(int n) { test_support::frames(rt.world(), n); }
};

}  // namespace fd::testing_shop
