/*
 * Registers the level flow's component classes with the reflection system, each under a text name,
 * from one function.
 */
#include "level_flow/level_flow_types.h"

#include "level_flow/checkpoint.h"
#include "level_flow/cl_progress.h"
#include "level_flow/counter.h"
#include "level_flow/game_manager.h"
#include "level_flow/level_finisher.h"
#include "level_flow/position_initializer.h"
#include "level_flow/quest.h"
#include "level_flow/reference.h"
#include "level_flow/side_players.h"
#include "level_flow/success.h"
#include "level_flow/win_statement.h"
#include "platform/core/reflect.h"

namespace fd {

void registerLevelFlowTypes() {
    // The name is a separate string, so renaming a class here does not rename its registration;
    // whatever refers to the type by name depends on the string staying the same.
    registerType<CLProgress>("CLProgress");
    registerType<Quest>("Quest");
    registerType<WinStatement>("WinStatement");
    registerType<Reference>("Reference");
    registerType<GameManager>("GameManager");
    registerType<LevelFinisher>("LevelFinisher");
    registerType<Checkpoint>("Checkpoint");
    registerType<Success>("Success");
    registerType<Counter>("Counter");
    registerType<PositionInitializer>("PositionInitializer");
    registerType<SidePlayers>("SidePlayers");
}

}  // namespace fd
