#pragma once
// The level panel of the level selection: fifteen buttons, open up to the stored progress and
// locked above it; choosing an open one types its description and offers continue, which starts
// it through the loading scene. Tapping a locked one shows `LockedNote` for a while, saying which
// day opens it.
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
    ObjectRef LockedNote;
    Ref<Text> LockedText;

    static constexpr float kClickVolume = 0.8f;
    static constexpr float kLockedNoteSeconds = 2;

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
    // The locked note for `level`; a later tap shows its own note for its whole time.
    void refuseLocked(int level);
    Routine hideLockedNote(int shown);
    int lockedNotes_ = 0;
    static int savedLevel();
};

}  // namespace fd
