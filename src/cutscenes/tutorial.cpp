#include "cutscenes/tutorial.h"

#include "platform/core/world.h"

namespace fd {

namespace {
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void Tutorial::describe(Schema<Tutorial>& s) {
    s.field("tt", &Tutorial::tt)
        .field("OkButton", &Tutorial::OkButton)
        .field("counter", &Tutorial::counter)
        .field("GM", &Tutorial::GM)
        .op("chaloOk", &Tutorial::chaloOk);
}

void Tutorial::started() {
    if (!GM) GM = GameManager::in(world());
    startRoutine(Aaa());
}

Tutorial::Ttutorial* Tutorial::current() {
    if (counter < 0 || static_cast<size_t>(counter) >= tt.size()) return nullptr;
    return &tt[static_cast<size_t>(counter)];
}

Routine Tutorial::Aaa() {
    // Held by handles: a part taken out of the scene meanwhile is passed over.
    Ttutorial* step = current();
    ObjectRef image = step ? step->Image : ObjectRef();
    ObjectRef arrow = step ? step->Arrow : ObjectRef();
    ObjectRef text = step ? step->Text : ObjectRef();
    co_await seconds(kBeforeImage);
    show(image.get(), true);
    co_await seconds(kBeforeArrow);
    show(arrow.get(), true);
    co_await seconds(kBeforeText);
    show(text.get(), true);
    co_await seconds(kBeforeOk);
    show(OkButton.get(), true);
}

void Tutorial::chaloOk() {
    if (counter < static_cast<int>(tt.size()) - 1) {
        if (Ttutorial* step = current()) {
            show(step->Image.get(), false);
            show(step->Arrow.get(), false);
            show(step->Text.get(), false);
        }
        show(OkButton.get(), false);
        ++counter;
        // A press that comes before the step has finished coming in (one bound elsewhere) must not
        // leave the old step's sequence showing the rest of it over the new one.
        stopRoutines();
        startRoutine(Aaa());
        return;
    }
    // The last step stays as it is, hidden with the panel.
    GM->LevelInstructions();
    GM->playInterface().hideTutorial();
}

}  // namespace fd
