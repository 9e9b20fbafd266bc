/*
 * Plays the tutorial as a chain of timed routines, one for each step. ButtonsOn starts the routine
 * for the step at counter, and OkIfNext hides that step's hints, moves counter on and calls
 * ButtonsOn again. Once finished_ is set, both operations do nothing.
 */
#include "story/new_tutorial.h"

#include "platform/core/helpers.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace fd {

namespace {
void show(const ObjectRef& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void NewTutorial::describe(Schema<NewTutorial>& s) {
    s.field("TN", &NewTutorial::TN)
        .field("Disables", &NewTutorial::Disables)
        .field("RightLeftButtons", &NewTutorial::RightLeftButtons)
        .field("counter", &NewTutorial::counter)
        .op("OkIfNext", &NewTutorial::OkIfNext)
        .op("ButtonsOn", &NewTutorial::ButtonsOn);
}

void NewTutorial::started() {
    ButtonsOn();
    for (size_t i = 0; i < 2 && i < RightLeftButtons.size(); ++i)
        if (GameObject* button = RightLeftButtons[i].get())
            if (auto* image = button->get<Image>()) image->setEnabled(false);
    setActiveAll(Disables, false);
}

NewTutorial::TutorialNumber::TutorialWatch* NewTutorial::current() {
    // Null past either end, which also covers an empty TN; callers test for it before using a
    // step.
    if (counter < 0 || static_cast<size_t>(counter) >= TN.size()) return nullptr;
    return &TN[static_cast<size_t>(counter)].TW;
}

void NewTutorial::ButtonsOn() {
    if (finished_ || !current()) return;
    // An early press bound elsewhere must not leave the old step's buttons still coming in.
    stopRoutines();
    startRoutine(stepSequence());
}

Routine NewTutorial::stepSequence() {
    // A copy: the step's lists stay the ones this sequence started with.
    TutorialNumber::TutorialWatch step = *current();
    co_await seconds(kBeforeStep);
    for (const ObjectRef& button : step.GameBtns) {
        // The wait comes before each button, so three buttons appear about 1.2, 1.4 and 1.6
        // seconds into the step.
        co_await seconds(kBetweenButtons);
        show(button, true);
    }
    // back() below needs at least one hint.
    if (step.TutorialBtns.empty()) co_return;
    for (size_t i = 0; i + 1 < step.TutorialBtns.size(); ++i) {
        co_await seconds(kBetweenHints);
        show(step.TutorialBtns[i], true);
    }
    // The last hint has no wait of its own: of three, the first comes after 0.4 seconds and the
    // other two together after 0.8.
    show(step.TutorialBtns.back(), true);
}

void NewTutorial::OkIfNext() {
    TutorialNumber::TutorialWatch* step = current();
    if (finished_ || !step) return;
    setActiveAll(step->TutorialBtns, false);
    int last = static_cast<int>(TN.size()) - 1;
    if (counter >= last) {
        finished_ = true;
        return;
    }
    ++counter;
    // At most one step is jumped over per press.
    if (TN[static_cast<size_t>(counter)].TW.skip) ++counter;
    // A jump can land one past the end: with 3 steps, moving from 1 to a skipped 2 makes counter
    // 3, which is no step.
    if (counter > last) {
        finished_ = true;
        return;
    }
    ButtonsOn();
}

}  // namespace fd
