/*
 * Enters the sports behaviours in the reflection registry, each under a string equal to its class
 * name; the strings are separate literals, so renaming a class does not change them.
 */
#include "sports/sport_types.h"

#include "platform/core/reflect.h"
#include "sports/birthday.h"
#include "sports/dancers.h"
#include "sports/do_the_dance.h"
#include "sports/foot_ball.h"
#include "sports/keeper_guard.h"
#include "sports/play_game.h"

namespace fd {

void registerSportTypes() {
    registerType<FootBall>("FootBall");
    registerType<PlayGame>("PlayGame");
    registerType<KeeperGuard>("KeeperGuard");
    registerType<DoTheDance>("DoTheDance");
    registerType<Dancers>("Dancers");
    registerType<Birthday>("Birthday");
}

}  // namespace fd
