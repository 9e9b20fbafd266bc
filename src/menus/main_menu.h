#pragma once
// The main menu: play (through a loading bar), the exit popup, the store links and the reset of
// everything stored.
#include <string>

#include "level_flow/scene_names.h"
#include "platform/core/reflect.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace fd {

class MainMenu : public Behaviour {
public:
    Ref<CanvasGroup> MainCanvas;
    ObjectRef ExitCanvas;
    std::string sceneToLoad = scenes::kShop;
    Ref<Image> loadingFiller;
    ObjectRef LoadNext;

    static void describe(Schema<MainMenu>& s);

    void PlayLevel();
    void ShowExitCanvas();
    void NOExit();
    void YesExit();
    void RateUS();
    void More();
    // The privacy statement's web page.
    void Privacy();
    void Reset();

    void started() override;
    void update() override;

private:
    Routine LoadingNextScene();
};

}  // namespace fd
