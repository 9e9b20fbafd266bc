#include "cutscenes/cut_scenes.h"

#include "level_flow/reference.h"
#include "platform/core/world.h"

namespace fd {

namespace {
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void CutScenes::describe(Schema<CutScenes>& s) {
    s.field("GM", &CutScenes::GM).op("StartCutScene", &CutScenes::StartCutScene);
}

void CutScenes::started() {
    findController();
}

void CutScenes::findController() {
    if (GM) return;
    if (auto* marker = object().get<Reference>()) GM = marker->GM;
}

void CutScenes::StartCutScene() {
    // A call bound to the scene's first frame may come before this behaviour has started.
    findController();
    startRoutine(introSequence());
}

Routine CutScenes::introSequence() {
    GameObject* zone = GM->levelStart().zone();
    // Held by handle: the set-up taken down is the one shown, even if the zone's children change.
    ObjectRef intro = zone ? zone->firstChild() : nullptr;
    ObjectRef player = GM->selectedPlayer();

    GM->cameras().showFollow(false);
    show(intro.get(), true);
    show(player.get(), false);
    co_await seconds(kShown);

    GM->ImageFade();
    co_await seconds(kFadeCover);

    if (GameObject* o = intro.get()) world().remove(*o);
    GM->cameras().showFollow(true);
    show(player.get(), true);
    co_await seconds(kBeforePanel);

    GM->playInterface().openTutorial();
}

}  // namespace fd
