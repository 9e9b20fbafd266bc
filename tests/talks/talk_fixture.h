#pragma once
// The dialogue box on a small scene built in code, against the real level controller: its panel,
// buttons, label and photo, the controller's interface and controls (the driving controls a plain
// switch), the two playable characters and a partner to talk to. Talks are written as lists of
// lines; a line's photo is its speaker's name for both characters unless given per character.
#include <string>
#include <vector>

#include "economy/in_app_purchase.h"
#include "platform/anim/animator.h"
#include "support/level_fixture.h"
#include "talks/chat_box.h"

namespace fd {

// The vehicle package's driving controls, as far as the controller sees them: a switch.
class DashboardStandIn : public Behaviour {};

class TalkFixture : public WorldFixture {
protected:
    using Line = ChatBox::Line;

    void TearDown() override { InAppPurchase::ID = 0; }

    // The controller of `level` past its instructions, with the box on a references object.
    void level(int level, int character = 0) {
        clear();
        InAppPurchase::ID = character;
        gm = &test_support::buildLevelController(world, level,
                                                 test_support::LevelControllerSetup().withPlayers(2));
        gm->PlayModeGUI = {object("PlayMode")};
        gm->Controls = object("Controls");
        gm->CharacterGUI = {world.create("CharacterButtons", gm->Controls.get())};
        gm->CarGUI = {world.create("CarButtons", gm->Controls.get(), false)};
        gm->Joystick = world.create("Joystick", gm->Controls.get());
        gm->CarDashboard = object("Dashboard").add<DashboardStandIn>();
        gm->Car = object("Car", true, {0, 0, 20});
        gm->Car->setTag("Player");  // as the car is while driven
        GameObject& refs = object("References");
        GameObject& boxObject = world.create("Talks", &refs);
        box = boxObject.add<ChatBox>();
        box->DialogBox = object("Box", false);
        box->NextBtn = world.create("Next", box->DialogBox.get(), false);
        box->D_OffBtn = world.create("Close", box->DialogBox.get(), false);
        box->Dialogtext = world.create("Text", box->DialogBox.get()).add<Text>();
        box->DialogPhoto = world.create("Photo", box->DialogBox.get()).add<Image>();
        box->Lvl_Num.resize(GameManager::kLevelCount);
        partner = &object("Partner", true, {4, 0, 3});
        partnerAnimation = partner->add<Animator>();
        partnerAnimation->states = {{"Idle", ""}, {"Talk", ""}};
        gm->object().setActive(true);
        frames(1);
        gm->StartOk();
        frames(1);
    }

    static Line line(std::string chat, std::string photo) {
        return withPhotos(std::move(chat), {photo, photo});
    }
    static Line withPhotos(std::string chat, std::vector<std::string> photos) {
        Line l;
        l.chat = std::move(chat);
        l.img = std::move(photos);
        return l;
    }
    void talks(int level, std::vector<std::vector<Line>> list) {
        auto& entry = box->Lvl_Num[static_cast<size_t>(level)];
        for (auto& lines : list) entry.talk.push_back({std::move(lines)});
    }

    bool shown(const ObjectRef& o) const { return o.get() && o->activeSelf(); }
    std::string text() const { return box->Dialogtext->text; }
    std::string photo() const { return box->DialogPhoto->isEnabled() ? box->DialogPhoto->sprite : "(none)"; }
    bool onFoot() const { return shown(gm->Joystick) && !gm->CarDashboard->isEnabled(); }
    bool driving() const { return !shown(gm->Joystick) && gm->CarDashboard->isEnabled(); }

    GameManager* gm = nullptr;
    ChatBox* box = nullptr;
    GameObject* partner = nullptr;
    Animator* partnerAnimation = nullptr;
};

}  // namespace fd
