#include "quizzes/atm_machine.h"

#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "quizzes/panel_controller.h"

namespace fd {

void ATM_Machine::describe(Schema<ATM_Machine>& s) {
    s.field("AccountText", &ATM_Machine::AccountText)
        .field("GM", &ATM_Machine::GM)
        .op("EnterNumber", &ATM_Machine::EnterNumber)
        .op("CutText", &ATM_Machine::CutText)
        .op("RemoveAll", &ATM_Machine::RemoveAll)
        .op("Enter", &ATM_Machine::Enter);
}

void ATM_Machine::started() {
    // The pad takes the stick's place while it is up; the level ends with the first enter.
    panelController(GM, *this).CharacterControlsOff();
    show();
}

void ATM_Machine::show() {
    AccountText->text = entry_.empty() ? kPrompt : entry_;
}

void ATM_Machine::EnterNumber(const std::string& value) {
    // One digit a press, and no more digits than the PIN has.
    if (value.size() != 1 || value[0] < '0' || value[0] > '9') return;
    if (entry_.size() >= settings().atmPin.size()) return;
    entry_ += value;
    show();
}

void ATM_Machine::CutText() {
    if (entry_.empty()) return;
    entry_.pop_back();
    show();
}

void ATM_Machine::RemoveAll() {
    entry_.clear();
    show();
}

void ATM_Machine::Enter() {
    GameManager& gm = panelController(GM, *this);
    const std::string& pin = settings().atmPin;
    if (!pin.empty() && entry_ == pin)
        gm.LevelComplete();
    else
        gm.failLevel();
    object().setActive(false);
}

}  // namespace fd
