#pragma once
// A guided reveal of the on-screen game buttons: each step brings in its group of game buttons one
// by one, then its hints, the last hint being the step's OK button. OK hides the hints and moves on,
// jumping over a step marked to be skipped. The game buttons stay once they are in.
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class NewTutorial : public Behaviour {
public:
    static constexpr float kBeforeStep = 1;         // seconds from the step's start to its first button
    static constexpr float kBetweenButtons = 0.2f;  // before each game button
    static constexpr float kBetweenHints = 0.4f;    // before each hint but the OK button

    struct TutorialNumber {
        struct TutorialWatch {
            std::vector<ObjectRef> TutorialBtns;  // the last one is the step's OK button
            std::vector<ObjectRef> GameBtns;
            bool skip = false;

            static void describe(Schema<TutorialWatch>& s) {
                s.field("TutorialBtns", &TutorialWatch::TutorialBtns)
                    .field("GameBtns", &TutorialWatch::GameBtns)
                    .field("skip", &TutorialWatch::skip);
            }
        };
        TutorialWatch TW;

        static void describe(Schema<TutorialNumber>& s) { s.field("TW", &TutorialNumber::TW); }
    };

    std::vector<TutorialNumber> TN;
    std::vector<ObjectRef> Disables;
    std::vector<ObjectRef> RightLeftButtons;  // their images go, the buttons stay in place
    int counter = 0;

    static void describe(Schema<NewTutorial>& s);

    void OkIfNext();
    void ButtonsOn();

    void started() override;

    // The OK of the last step has been pressed, or a jump went past it.
    bool finished() const { return finished_; }

private:
    Routine stepSequence();
    TutorialNumber::TutorialWatch* current();

    bool finished_ = false;
};

}  // namespace fd
