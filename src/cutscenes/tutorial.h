#pragma once
// The first level's tutorial panel: one step at a time, its picture, its arrow and its text come
// in, then the OK button. The last OK hands over to the level's instruction popup and hides the
// panel. Opened by the level-0 intro; OkButton calls chaloOk().
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class Tutorial : public Behaviour {
public:
    static constexpr float kBeforeImage = 0.5f;  // seconds from the step's start to its picture
    static constexpr float kBeforeArrow = 0.5f;  // ... from the picture to the arrow
    static constexpr float kBeforeText = 0.5f;   // ... from the arrow to the text
    static constexpr float kBeforeOk = 2;        // ... from the text to the OK button: time to read

    struct Ttutorial {
        ObjectRef Image;
        ObjectRef Arrow;
        ObjectRef Text;

        static void describe(Schema<Ttutorial>& s) {
            s.field("Image", &Ttutorial::Image)
                .field("Arrow", &Ttutorial::Arrow)
                .field("Text", &Ttutorial::Text);
        }
    };

    std::vector<Ttutorial> tt;
    ObjectRef OkButton;
    int counter = 0;
    Ref<GameManager> GM;

    static void describe(Schema<Tutorial>& s);

    void chaloOk();

    void started() override;

private:
    Routine Aaa();
    Ttutorial* current();
};

}  // namespace fd
