// The wash basin and the bath against the real level controller on a small scene built in code:
// which figure washes, what is hidden while the washing shot plays and when it all comes back, the
// bath's eye-blink and what a second walk into the bath starts, and bodies that are not the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cutscenes/eye_cut_scene.h"
#include "economy/in_app_purchase.h"
#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/quest.h"
#include "platform/bodies/volume.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/level_fixture.h"
#include "tasks/bathroom.h"
#include "tasks/wash_hands.h"

namespace fd {
namespace {

constexpr float kFrame = 1.f / 60;
// A wait ends in the first frame whose game time reaches it; an eye-blink phase one frame after
// the frame that reached its end.
constexpr double kSlack = 6.0 / 60;

// The car's driving controls, as far as the controller sees them: a switch.

class HygieneTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs().deleteAll();
        InAppPurchase::ID = 0;
    }
    void TearDown() override { InAppPurchase::ID = 0; }

    // Level 0's controller with what the tasks touch, past its instructions: interface and on-foot
    // controls shown, the selected character standing at the start.
    void level(int character) {
        clear();
        InAppPurchase::ID = character;
        gm = &test_support::buildLevelController(
            world, 0, test_support::LevelControllerSetup().withPlayers(2).withPlayInterface());
        GameObject& eyes = world.create("EyeCutScene", nullptr, false);
        blink = eyes.add<EyeCutScene>();
        for (const char* lid : {"TopLid", "BottomLid"})
            blink->Fill_Images.push_back(world.create(lid, &eyes).add<Image>());
        // Hidden in the scene, as the set-up leaves it, so that the first activation shows nothing.
        blink->SceneText = world.create("Statement", &eyes, false).add<Text>();
        gm->EyeCutScene = eyes;
        gm->object().setActive(true);
        world.frame(kFrame);
        gm->StartOk();
        world.frame(kFrame);
    }

    struct Basin {
        WashHands* wash;
        ObjectRef zone, marker, camera, next;
        std::vector<ObjectRef> figures;
    };
    Basin basin() {
        GameObject& zone = world.create("WashBasin", nullptr, false);
        auto* volume = zone.add<BoxVolume>();
        volume->isTrigger = true;
        auto* wash = zone.add<WashHands>();
        Basin b{wash,
                zone,
                world.create("Marker", &zone),
                world.create("CutCamera", nullptr, false),
                world.create("Next", nullptr, false),
                {}};
        for (const char* name : {"Washing0", "Washing1"})
            b.figures.push_back(world.create(name, nullptr, false));
        wash->HandwashPlayer = b.figures;
        wash->CutCamera = b.camera;
        wash->Next = b.next;
        zone.setActive(true);
        world.frame(kFrame);
        return b;
    }

    struct Bath {
        Bathroom* bath;
        ObjectRef zone, marker, next;
        std::vector<ObjectRef> hidden;
    };
    Bath bath() {
        GameObject& zone = world.create("Bath", nullptr, false);
        auto* volume = zone.add<BoxVolume>();
        volume->isTrigger = true;
        auto* bathroom = zone.add<Bathroom>();
        Bath b{bathroom,
               zone,
               world.create("BathMarker"),
               world.create("NextMarker", nullptr, false),
               {world.create("Son"), world.create("Daughter")}};
        bathroom->ThisParticle = b.marker;
        bathroom->NextParticle = b.next;
        bathroom->ObjectsOnOff = b.hidden;
        zone.setActive(true);
        world.frame(kFrame);
        return b;
    }

    void clear() {
        test_support::clearWorld(world);
        gm = nullptr;
        blink = nullptr;
    }
    double now() const { return world.time().time; }
    void runUntil(double t) {
        while (now() < t - 1e-6) world.frame(kFrame);
    }
    // Game time from `from` to the first frame after which each condition held, -1 if none did.
    std::vector<double> firstTimes(const std::vector<std::function<bool()>>& conditions, double from,
                                   double limit) {
        std::vector<double> at(conditions.size(), -1);
        while (now() - from < limit) {
            world.frame(kFrame);
            for (size_t i = 0; i < conditions.size(); ++i)
                if (at[i] < 0 && conditions[i]()) at[i] = now() - from;
        }
        return at;
    }
    static bool on(const ObjectRef& o) { return o && o->activeInHierarchy(); }
    GameObject& player() const { return *gm->selectedPlayer(); }
    bool interfaceShown() const {
        return on(gm->PlayModeGUI[0]) && on(gm->Controls) && on(gm->CharacterGUI[0]) && on(gm->Joystick);
    }
    bool interfaceHidden() const {
        return !on(gm->PlayModeGUI[0]) && !on(gm->Controls) && !on(gm->CharacterGUI[0]) && !on(gm->Joystick);
    }

    World world;
    GameManager* gm = nullptr;
    EyeCutScene* blink = nullptr;
};

TEST_F(HygieneTest, TheWashingShotShowsTheSelectedCharactersFigureBehindTheFadeForFourSeconds) {
    for (int character : {0, 1}) {
        SCOPED_TRACE(character);
        level(character);
        Basin b = basin();
        ObjectRef walker = gm->selectedPlayer();
        ASSERT_TRUE(on(walker));
        ASSERT_TRUE(interfaceShown());

        double t0 = now();
        b.wash->triggerEnter(player());
        EXPECT_FALSE(b.zone->get<BoxVolume>()->isEnabled());
        EXPECT_TRUE(on(ObjectRef(gm->f_Image.object())));
        world.frame(kFrame);
        EXPECT_FALSE(b.marker);

        bool otherFigureSeen = false;
        bool interfaceDuringShot = false;
        bool mainCameraDuringShot = false;
        std::vector<double> at = firstTimes(
            {[&] { return !on(walker); }, [&] { return on(b.camera); },
             [&] { return on(b.figures[static_cast<size_t>(character)]); },
             [&] {
                 otherFigureSeen = otherFigureSeen || on(b.figures[static_cast<size_t>(1 - character)]);
                 if (on(b.camera)) {
                     interfaceDuringShot = interfaceDuringShot || !interfaceHidden();
                     mainCameraDuringShot = mainCameraDuringShot || on(gm->MainCamera);
                 }
                 return false;
             },
             [&] { return on(b.next); }, [&] { return !b.zone; }},
            t0, 7);
        EXPECT_NEAR(at[0], 1, kSlack) << "character off";
        EXPECT_NEAR(at[1], 1, kSlack) << "close camera on";
        EXPECT_NEAR(at[2], 1, kSlack) << "washing figure on";
        EXPECT_FALSE(otherFigureSeen);
        EXPECT_FALSE(interfaceDuringShot);
        EXPECT_FALSE(mainCameraDuringShot);
        EXPECT_NEAR(at[4], 5, kSlack) << "next step shown";
        EXPECT_NEAR(at[5], 5, kSlack) << "zone gone";
        // The cut back is at once and puts everything back as it was.
        EXPECT_TRUE(on(walker));
        EXPECT_TRUE(on(gm->MainCamera));
        EXPECT_FALSE(on(b.camera));
        EXPECT_FALSE(on(b.figures[0]));
        EXPECT_FALSE(on(b.figures[1]));
        EXPECT_TRUE(interfaceShown());
    }
}

TEST_F(HygieneTest, TheWashingShotIsPlayedOnceHoweverOftenThePlayerIsReported) {
    level(0);
    Basin b = basin();
    ObjectRef fade(gm->f_Image.object());
    int fades = 0;
    float darkest = 0;
    bool wasFading = false;
    auto watch = [&] {
        bool fading = on(fade);
        if (fading && !wasFading) ++fades;
        wasFading = fading;
        darkest = std::max(darkest, gm->f_Image->alpha);
    };
    double t0 = now();
    // Two reports of the same physics step, and one more after the volume went off.
    b.wash->triggerEnter(player());
    b.wash->triggerEnter(player());
    watch();
    while (now() - t0 < 3) {
        world.frame(kFrame);
        watch();
    }
    b.wash->triggerEnter(player());
    double back = -1;
    while (now() - t0 < 9) {
        world.frame(kFrame);
        watch();
        if (back < 0 && on(gm->MainCamera)) back = now() - t0;
    }
    // One fade; back 5 s after the first entry and not switched off again.
    EXPECT_EQ(fades, 1);
    EXPECT_LE(darkest, 21 * 0.05f + 0.001f);  // one fade climbs 21 steps of 0.05
    EXPECT_NEAR(back, 5, kSlack);
    EXPECT_TRUE(on(gm->MainCamera));
    EXPECT_TRUE(on(ObjectRef(gm->selectedPlayer())));
    EXPECT_TRUE(interfaceShown());
}

TEST_F(HygieneTest, TheBathHidesItsObjectsAndPassesTimeWithTheEyeBlink) {
    level(0);
    Bath b = bath();
    double t0 = now();
    b.bath->triggerEnter(player());
    // Hidden at the entry itself, before the eyes close.
    EXPECT_FALSE(on(b.marker));
    EXPECT_FALSE(on(b.hidden[0]));
    EXPECT_FALSE(on(b.hidden[1]));

    std::string caption;
    double captionFor = 0;
    std::vector<double> at =
        firstTimes({[&] { return on(gm->EyeCutScene); },
                    [&] {
                        if (!on(ObjectRef(blink->SceneText.object()))) return false;
                        caption = blink->SceneText->text;
                        return true;
                    },
                    [&] {
                        if (on(ObjectRef(blink->SceneText.object()))) captionFor += kFrame;
                        return false;
                    },
                    [&] { return on(b.hidden[0]) && on(b.hidden[1]); }, [&] { return on(b.next); },
                    [&] { return !b.zone; }, [&] { return !b.zone && !on(gm->EyeCutScene); }},
                   t0, 10);
    const double closing = 1 / EyeCutScene::kLidSpeed;
    EXPECT_NEAR(at[0], 1, kSlack) << "eye-blink started";
    EXPECT_NEAR(at[1], 1 + closing + 1, kSlack) << "caption shown";
    EXPECT_EQ(caption, "Bath Time...");
    EXPECT_NEAR(captionFor, 2, kSlack);
    EXPECT_NEAR(at[3], 7, kSlack) << "objects back";
    EXPECT_NEAR(at[4], 7, kSlack) << "next marker shown";
    EXPECT_NEAR(at[5], 7, kSlack) << "zone gone";
    // The objects came back while the eyes were still opening.
    EXPECT_NEAR(at[6], 1 + 2 * closing + 4, kSlack) << "eyes open";
    EXPECT_FALSE(on(b.marker));
}

TEST_F(HygieneTest, WalkingIntoTheBathAgainBeforeItEndsAsksForTheEyeBlinkAgain) {
    struct Case {
        const char* name;
        std::vector<double> entriesAt;  // seconds after the first entry, further entries
        std::vector<double> blinksAt;
        double endsAt;  // objects back, next marker shown and the zone gone
    };
    const Case cases[] = {
        {"once", {}, {1}, 7},
        {"again during the blink", {3}, {1, 4}, 7 + 3},
        {"again just before the first bath's end", {5.9}, {1, 6.9}, 7 + 5.9},
        // Its eye-blink is due after the first entry's bath is over: the zone waits for it.
        {"again in the first bath's last second", {6.5}, {1, 7.5}, 7 + 6.5},
        // The first bath's time is over: the zone, still there for the second, takes no third.
        {"a third after the first bath's time", {6.5, 8}, {1, 7.5}, 7 + 6.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level(0);
        // A plain object in place of the eye-blink: each time the controller switches it on is
        // counted and it is switched off again.
        gm->EyeCutScene = world.create("EyeBlinkSwitch", nullptr, false);
        Bath b = bath();
        double t0 = now();
        b.bath->triggerEnter(player());
        std::vector<double> blinks;
        size_t entered = 0;
        double back = -1, shown = -1, gone = -1;
        while (now() - t0 < 16) {
            if (entered < c.entriesAt.size() && now() - t0 >= c.entriesAt[entered] - 1e-6) {
                if (b.zone) b.bath->triggerEnter(player());
                ++entered;
            }
            world.frame(kFrame);
            if (on(gm->EyeCutScene)) {
                blinks.push_back(now() - t0);
                gm->EyeCutScene->setActive(false);
            }
            if (back < 0 && on(b.hidden[0]) && on(b.hidden[1])) back = now() - t0;
            if (shown < 0 && on(b.next)) shown = now() - t0;
            if (gone < 0 && !b.zone) gone = now() - t0;
        }
        ASSERT_EQ(blinks.size(), c.blinksAt.size());
        for (size_t i = 0; i < blinks.size(); ++i) EXPECT_NEAR(blinks[i], c.blinksAt[i], kSlack) << i;
        // Hidden until the last bath is over, not given back in the middle of a later one.
        EXPECT_NEAR(back, c.endsAt, kSlack);
        EXPECT_NEAR(shown, c.endsAt, kSlack);
        EXPECT_NEAR(gone, c.endsAt, kSlack);
    }
}

TEST_F(HygieneTest, OnlyThePlayerStartsEitherZone) {
    for (const char* tag : {"OtherPlayers", "Teachers", "TCam", "Untagged"}) {
        SCOPED_TRACE(tag);
        level(0);
        Basin basinZone = basin();
        Bath bathZone = bath();
        GameObject& body = world.create("Body");
        body.setTag(tag);
        basinZone.wash->triggerEnter(body);
        bathZone.bath->triggerEnter(body);
        runUntil(now() + 9);
        EXPECT_TRUE(basinZone.zone);
        EXPECT_TRUE(basinZone.marker);
        EXPECT_TRUE(basinZone.zone->get<BoxVolume>()->isEnabled());
        EXPECT_FALSE(on(basinZone.camera));
        EXPECT_FALSE(on(basinZone.next));
        EXPECT_FALSE(on(ObjectRef(gm->f_Image.object())));
        EXPECT_TRUE(on(ObjectRef(gm->selectedPlayer())));
        EXPECT_TRUE(on(gm->MainCamera));
        EXPECT_TRUE(interfaceShown());
        EXPECT_TRUE(bathZone.zone);
        EXPECT_TRUE(on(bathZone.marker));
        EXPECT_TRUE(on(bathZone.hidden[0]));
        EXPECT_TRUE(on(bathZone.hidden[1]));
        EXPECT_FALSE(on(bathZone.next));
        EXPECT_FALSE(on(gm->EyeCutScene));
    }
}

}  // namespace
}  // namespace fd
