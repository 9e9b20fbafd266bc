/*
 * Ties six component classes, from the race opponent to the hiding place, to text names equal to
 * their class names, in one function that keeps no state of its own.
 */
#include "games/game_types.h"

#include "games/catch_in_range.h"
#include "games/dog_walk.h"
#include "games/find_friends.h"
#include "games/race_finish.h"
#include "games/race_starter.h"
#include "games/racer_jump.h"
#include "platform/core/reflect.h"

namespace fd {

void registerGameTypes() {
    registerType<CatchInRange>("CatchInRange");
    registerType<RacerJump>("RacerJump");
    registerType<RaceStarter>("RaceStarter");
    registerType<RaceFinish>("RaceFinish");
    registerType<DogWalk>("DogWalk");
    registerType<FindFriends>("FindFriends");
}

}  // namespace fd
