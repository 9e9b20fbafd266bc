#pragma once
// The level controller of a level in play, on a small scene built in code, for the outdoor games:
// the interface and controls shown, the selected character standing in its zone.
#include <gtest/gtest.h>

#include "economy/in_app_purchase.h"
#include "level_flow/game_manager.h"
#include "platform/runtime/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "support/level_fixture.h"

namespace fd {

class GamesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    void SetUp() override {
        prefs().deleteAll();
        InAppPurchase::ID = 0;
        level(8);
    }

    // A fresh attempt at `index`: the old controller and everything else go.
    void level(int index) {
        test_support::clearWorld(world);
        gm = &test_support::buildLevelController(
            world, index, test_support::LevelControllerSetup().withPlayers(2).withPlayInterface());
        gm->Loose = world.create("Loose", gm->PopupCanvas.get(), false);
        gm->Win = world.create("Win", gm->PopupCanvas.get(), false);
        gm->LevelNineRace = world.create("RaceStart");
        gm->object().setActive(true);
        world.frame(kFrame);
        gm->StartOk();
        world.frame(kFrame);
    }

    double now() const { return world.time().time; }
    // Frames for that many seconds, whatever the time scale (a popup stops game time).
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.frame(kFrame);
    }
    GameObject& player() const { return *gm->selectedPlayer(); }
    GameObject& walker(const char* name = "Walker") {
        GameObject& w = world.create(name);
        w.setTag("OtherPlayers");
        return w;
    }
    static bool on(const ObjectRef& o) { return o && o->activeInHierarchy(); }

    World world;
    GameManager* gm = nullptr;
};

}  // namespace fd
