#pragma once
// The level panel of the level selection: fifteen buttons, open up to the stored progress and
// locked above it; choosing an open one types its description and offers continue, which starts
// it through the loading scene.
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace fd {

class CLManager : public Behaviour {
public:
    int levelID = 0;
    int tempId = 0;
    std::string levelKey = "Level";
    std::vector<std::string> levelIcons;
    std::vector<std::string> lockImage;
    Ref<Text> instructions;
    std::vector<std::string> Statement;
    ObjectRef LevelPanel;
    ObjectRef LevelButtonPanel;
    std::string clicksound = "click";
    std::vector<ObjectRef> LevelButtons;
    ObjectRef InstructionBox;
    ObjectRef ContineButton;

    static constexpr float kClickVolume = 0.8f;

    static void describe(Schema<CLManager>& s);

    void LevelSelecter(int level);
    void LevelSelect(int selectedLevel);
    void back();
    void reset();
    void TextOn();
    void AnimOff();
    void ButtonClick();

    void started() override;
    void update() override;

private:
    Routine YeiLevel();
    static int savedLevel();
};

}  // namespace fd
