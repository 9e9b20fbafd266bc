/*
 * Starting fetches the controller and resets the shared count if the attempt is new; the player's
 * entry checks the place, shows the panel and, on the third find, schedules the win. The count is
 * static, so all hiding places add to the same number.
 */
#include "games/find_friends.h"

#include "platform/anim/animator.h"
#include "platform/bodies/volume.h"
#include "platform/core/world.h"

namespace fd {

void FindFriends::describe(Schema<FindFriends>& s) {
    s.field("Caught", &FindFriends::Caught)
        .field("GM", &FindFriends::GM)
        .field("HidingPerson", &FindFriends::HidingPerson)
        .field("StatusPanel", &FindFriends::StatusPanel)
        .field("Status", &FindFriends::Status)
        .op("FinishLevel", &FindFriends::FinishLevel);
}

void FindFriends::started() {
    GM = GameManager::in(world());
    const std::uint64_t attempt = GM ? GM->attempt() : 0;
    // Without a controller the attempt is 0, and each place that starts then resets the count.
    if (attempt != countedFor_ || attempt == 0) {
        countedFor_ = attempt;
        friendsCount = 0;
    }
}

void FindFriends::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    if (checked_) return;
    checked_ = true;
    for (auto* volume : object().getAll<Volume>()) volume->setEnabled(false);
    StatusPanel->setActive(true);
    if (Caught) {
        ++friendsCount;
        Status->text = "You have Caught " + std::to_string(friendsCount) + " friend out of 3";
        if (GameObject* friendHere = HidingPerson.get())
            if (auto* animator = friendHere->get<Animator>()) animator->setBool("Stand", true);
        if (auto* panel = StatusPanel ? StatusPanel->get<Animator>() : nullptr) panel->play("StatusText");
    } else {
        Status->text = kNobody;
    }
    // The winning place has to stay until the delayed call has run, because FinishLevel is called
    // on it and removes it afterwards.
    if (Caught && friendsCount == kFriends) {
        GM->playInterface().takeControls();
        invoke<&FindFriends::FinishLevel>(kWinDelay);
    } else {
        world().remove(object());
    }
}

void FindFriends::FinishLevel() {
    GM->LevelSuccessful();
    world().remove(object());
}

}  // namespace fd
