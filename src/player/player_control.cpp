/*
 * Turns a scrollbar lever and the W and S keys into the walk, back and run flags of the
 * character's Animator. The lever is applied first and the key presses and releases after it, so
 * on the frame of a key change the key decides.
 */
#include "player/player_control.h"

#include "level_flow/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/runtime/services.h"
#include "platform/ui/scrollbar.h"
#include "player/selected_player.h"

namespace fd {

void PlayerControl::describe(Schema<PlayerControl>& s) {
    s.field("CurrentPlayer", &PlayerControl::CurrentPlayer).op("RunFast", &PlayerControl::RunFast);
}

void PlayerControl::RunFast() {
    GameManager::Run = !GameManager::Run;
}

void PlayerControl::started() {
    fillWithSelectedPlayer(world(), CurrentPlayer);
}

void PlayerControl::lateUpdate() {
    if (stopControls) return;
    Animator* anim = CurrentPlayer->get<Animator>();
    if (!anim) return;
    auto set = [anim](bool walk, bool back, bool run) {
        anim->setBool("walk", walk);
        anim->setBool("back", back);
        anim->setBool("run", run);
    };
    if (auto* lever = object().get<Scrollbar>()) {
        // At exactly 0.5 the lever sets nothing. At 0.8 it sets walk, and Run only raises the
        // playback speed to 1.6.
        if (lever->value < 0.5f) {
            set(false, true, false);
        } else if (lever->value > 0.5f) {
            anim->setBool("walk", true);
            anim->setBool("back", false);
            anim->speed = GameManager::Run ? 1.6f : 1.0f;
        }
    }
    const Input& in = input();
    // These fire on the press alone, not while the key is held. With Run on, W sets run and clears
    // walk.
    if (in.keyDown(Key::S))
        set(false, true, false);
    else if (in.keyDown(Key::W))
        set(!GameManager::Run, false, GameManager::Run);
    if (in.keyUp(Key::S)) set(false, false, false);
    if (in.keyUp(Key::W)) set(false, false, false);
}

}  // namespace fd
