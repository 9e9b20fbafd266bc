#include "menus/main_menu.h"

#include "economy/ad_ids.h"
#include "economy/ad_manager.h"
#include "economy/store_links.h"
#include "menus/load_progress.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {

void MainMenu::describe(Schema<MainMenu>& s) {
    s.field("MainCanvas", &MainMenu::MainCanvas)
        .field("ExitCanvas", &MainMenu::ExitCanvas)
        .field("sceneToLoad", &MainMenu::sceneToLoad)
        .field("loadingFiller", &MainMenu::loadingFiller)
        .field("LoadNext", &MainMenu::LoadNext)
        .op("PlayLevel", &MainMenu::PlayLevel)
        .op("ShowExitCanvas", &MainMenu::ShowExitCanvas)
        .op("NOExit", &MainMenu::NOExit)
        .op("YesExit", &MainMenu::YesExit)
        .op("RateUS", &MainMenu::RateUS)
        .op("More", &MainMenu::More)
        .op("Privacy", &MainMenu::Privacy)
        .op("Reset", &MainMenu::Reset);
}

void MainMenu::started() {
    world().time().scale = 1;
}

void MainMenu::update() {
    // Unlike the exit button, the back key leaves the menu behind the popup pressable. It reacts to
    // the press only, so the back press that brought the player here from the shop, still held,
    // does not open the popup as well. A second back press closes the popup again, as its No does.
    if (!input().keyDown(Key::Escape)) return;
    if (ExitCanvas->activeSelf())
        NOExit();
    else if (MainCanvas->interactable)  // not while a panel over the menu (the settings) has it
        ExitCanvas->setActive(true);
}

void MainMenu::PlayLevel() {
    startRoutine(LoadingNextScene());
}

Routine MainMenu::LoadingNextScene() {
    LoadNext->setActive(true);
    auto load = world().loadSceneAsync(sceneToLoad);
    while (!load->done) {
        if (load->failed) {
            log::error("menus: the main menu cannot load " + sceneToLoad + ": " + load->error);
            co_return;
        }
        loadingFiller->fillAmount = loadingBarFill(load->progress);
        co_await nextFrame();
    }
}

void MainMenu::ShowExitCanvas() {
    ExitCanvas->setActive(true);
    MainCanvas->interactable = false;
}

void MainMenu::NOExit() {
    ExitCanvas->setActive(false);
    MainCanvas->interactable = true;
}

void MainMenu::YesExit() {
    quitGame();
}

void MainMenu::RateUS() {
    if (AdManager* ads = AdManager::instance.get())
        ads->RateUs();
    else
        openStorePageLink(AdIds::GAME_BUNDLE_ID());
}

void MainMenu::More() {
    if (AdManager* ads = AdManager::instance.get())
        ads->MoreGames();
    else
        openPublisherLink(settings().publisherName);
}

void MainMenu::Privacy() {
    openPrivacyLink();
}

void MainMenu::Reset() {
    prefs().deleteAll();
}

}  // namespace fd
