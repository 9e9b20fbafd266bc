/*
 * One handler does the work, and a flag lets it through once; the controller reference comes from
 * the start callback or, failing that, from the handler itself.
 */
#include "games/race_starter.h"

#include "games/racer_jump.h"
#include "platform/core/helpers.h"
#include "platform/core/world.h"

namespace fd {

void RaceStarter::describe(Schema<RaceStarter>& s) {
    s.field("Opponents", &RaceStarter::Opponents)
        .field("GM", &RaceStarter::GM)
        .field("StartLine", &RaceStarter::StartLine)
        .field("EnableObjects", &RaceStarter::EnableObjects)
        .op("LetsRun", &RaceStarter::LetsRun);
}

void RaceStarter::started() {
    GM = GameManager::in(world());
}

void RaceStarter::LetsRun() {
    // A second press would switch the race's objects on again and replay the run clip of opponents
    // still on their way.
    if (running_) return;
    running_ = true;
    // The start button may be pressed in the frame its panel shows, before this has started.
    if (!GM) GM = GameManager::in(world());
    GM->LevelNineRace->setActive(false);
    StartLine->setActive(false);
    setActiveAll(EnableObjects, true);
    for (const ObjectRef& opponent : Opponents)
        if (GameObject* o = opponent.get())
            if (auto* racer = o->get<RacerJump>()) racer->RaceStarted();
}

}  // namespace fd
