#pragma once
// A small town for the player's tests: a runtime with scripted input, a flat ground and a
// character set up as the scenes set it up.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/bodies/body.h"
#include "platform/bodies/character_mover.h"
#include "player/player_animation_c.h"
#include "player/player_input_controller_c.h"
#include "player/player_move.h"
#include "support/world_fixture.h"

namespace fd {

class PlayerFixture : public WorldFixture {
protected:
    PlayerFixture() : script(rt.script()) {
        GameObject& ground = world.create("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<BoxVolume>()->size = {200, 1, 200};
    }

    GameObject& box(const char* name, Vec3 at, Vec3 size, const char* tag = "Untagged",
                    bool trigger = false) {
        GameObject& o = world.create(name);
        o.setTag(tag);
        o.setPosition(at);
        auto* v = o.add<BoxVolume>();
        v->size = size;
        v->isTrigger = trigger;
        return o;
    }

    // The walking character with its mover, on-foot behaviours and animation controller.
    GameObject& character(Vec3 at = {0, 0, 0}) {
        GameObject& p = world.create("Player");
        p.setTag("Player");
        p.setPosition(at);
        p.add<CharacterMover>();
        move = p.add<PlayerMove>();
        sprint = p.add<PlayerInputControllerC>();
        anim = p.add<PlayerAnimationC>();
        animator = p.add<Animator>();
        for (const char* name : {"walk", "back", "run"}) animator->parameters.push_back({name, false});
        animator->states = {{"run", "run", 0}, {"walk", "walk", 0}, {"back", "back", 0}, {"Idle", "", 0}};
        player = &p;
        return p;
    }

    Vec3 flat(Vec3 v) const { return {v.x, 0, v.z}; }

    ScriptedInput& script;
    GameObject* player = nullptr;
    PlayerMove* move = nullptr;
    PlayerInputControllerC* sprint = nullptr;
    PlayerAnimationC* anim = nullptr;
    Animator* animator = nullptr;
};

}  // namespace fd
