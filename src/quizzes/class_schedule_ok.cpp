/*
 * Takes the stick controls away while the panel is up and completes the level on the first
 * ClassOk(). The manager is fetched through gm() at each use.
 */
#include "quizzes/class_schedule_ok.h"

#include "platform/core/helpers.h"
#include "platform/core/world.h"
#include "quizzes/panel_controller.h"

namespace fd {

void ClassScheduleOk::describe(Schema<ClassScheduleOk>& s) {
    s.field("Enables", &ClassScheduleOk::Enables)
        .field("Disables", &ClassScheduleOk::Disables)
        .field("GM", &ClassScheduleOk::GM)
        .op("ClassOk", &ClassScheduleOk::ClassOk)
        .op("EnableObjects", &ClassScheduleOk::EnableObjects)
        .op("DisableObjects", &ClassScheduleOk::DisableObjects);
}

GameManager& ClassScheduleOk::gm() {
    return panelController(GM, *this);
}

void ClassScheduleOk::started() {
    // The panel takes the stick's place; the level ends with its OK.
    gm().CharacterControlsOff();
}

void ClassScheduleOk::ClassOk() {
    if (done_) return;
    // Set before anything is switched, so another press finds the work already claimed.
    done_ = true;
    EnableObjects();
    // An object named in both lists ends up off, since this runs second.
    DisableObjects();
    // The level is completed only after both lists have been switched.
    gm().LevelComplete();
}

void ClassScheduleOk::EnableObjects() {
    setActiveAll(Enables, true);
}

void ClassScheduleOk::DisableObjects() {
    setActiveAll(Disables, false);
}

}  // namespace fd
