/*
 * Gathers the registration functions of the platform and the game's modules into one call, so that
 * a program needs to know only this one.
 */
#include "app/all_types.h"

#include "canteen/canteen_types.h"
#include "characters/character_types.h"
#include "cutscenes/cutscene_types.h"
#include "economy/economy_types.h"
#include "games/game_types.h"
#include "level_flow/level_flow_types.h"
#include "menus/menu_types.h"
#include "places/place_types.h"
#include "platform/runtime/platform_types.h"
#include "player/player_types.h"
#include "quizzes/quiz_types.h"
#include "school_run/school_run_types.h"
#include "sports/sport_types.h"
#include "story/story_types.h"
#include "talks/talk_types.h"
#include "tasks/task_types.h"
#include "wardrobe/wardrobe_types.h"

namespace fd {

// A module's component types reach the program through its line here, so a new module needs both
// its header above and a call, placed after the modules it builds on.
void registerAllTypes() {
    registerPlatformTypes();
    registerStoryTypes();
    registerEconomyTypes();
    registerLevelFlowTypes();
    registerCutsceneTypes();
    registerMenuTypes();
    registerCharacterTypes();
    registerPlayerTypes();
    registerPlaceTypes();
    registerTalkTypes();
    registerSchoolRunTypes();
    registerCanteenTypes();
    registerGameTypes();
    registerTaskTypes();
    registerWardrobeTypes();
    registerQuizTypes();
    registerSportTypes();
}

}  // namespace fd
