/*
 * Start launches a routine that waits, begins the asynchronous load and then polls it once a frame
 * until it is done or has failed, feeding the bar in between.
 */
#include "menus/loading_script.h"

#include "menus/load_progress.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace fd {

void LoadingScript::describe(Schema<LoadingScript>& s) {
    s.field("loadingObj", &LoadingScript::loadingObj)
        .field("loadingFiller", &LoadingScript::loadingFiller)
        .field("sceneToLoad", &LoadingScript::sceneToLoad);
}

void LoadingScript::started() {
    startRoutine(loading());
}

Routine LoadingScript::loading() {
    // Set first, so a time scale left stopped or slowed by an earlier scene does not carry over.
    world().time().scale = 1;
    co_await seconds(kPause);
    auto load = world().loadSceneAsync(sceneToLoad);
    for (;;) {
        if (load->done) {
            log::info("menus: loading is complete");
            if (GameObject* panel = loadingObj.get()) world().remove(*panel);
            co_return;
        }
        // A failed load ends the routine with the panel still up; only the done branch removes it.
        if (load->failed) {
            log::error("menus: the loading screen cannot load " + sceneToLoad + ": " + load->error);
            co_return;
        }
        if (GameObject* filler = loadingFiller.get())
            if (auto* bar = filler->get<Image>()) bar->fillAmount = loadingBarFill(load->progress);
        co_await nextFrame();
    }
}

}  // namespace fd
