/*
 * Starting hides the menu and empties the bar; each update then adds to the bar, and the first one
 * that finds it full swaps the menu back in.
 */
#include "menus/loading_canvas.h"

#include "platform/core/world.h"

namespace fd {

void LoadingCanvas::started() {
    FillImage->fillAmount = 0;
    world().time().scale = 1;
    MainCanvas->setActive(false);
}

void LoadingCanvas::update() {
    Image* bar = FillImage.get();
    if (!bar) return;
    if (bar->fillAmount < 1) {
        bar->fillAmount += kFillRate * world().time().deltaTime;
        return;
    }
    ThisCanvas->setActive(false);
    MainCanvas->setActive(true);
    bar->fillAmount = 0;
}

}  // namespace fd
