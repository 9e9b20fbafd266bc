#pragma once
// Practice before a test: question panels one after the other, each followed by a prompt that
// leads on (a text, an arrow, then the next button, half a second apart). The last panel asks
// whether the player is ready: going through again starts over, ready wins the level. The view
// is the controller's fixed result camera while it lasts.
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class PrepareTest : public Behaviour {
public:
    static constexpr float kPanelDelay = 1;   // seconds from a request to its panel
    static constexpr float kPromptDelay = 2;  // seconds from a request to its prompt text
    static constexpr float kPromptStep = 0.5f;

    std::vector<ObjectRef> Question;
    std::vector<ObjectRef> ClickToGo;  // the prompt: 0 the text, 1 the arrow, 2 the next button
    int QuestionNo = 0;
    Ref<GameManager> GM;

    static void describe(Schema<PrepareTest>& s);

    void AskQuestion();
    void TheText();
    void TheArrow();
    void TheButton();
    void NextQuestion();
    void AllQuestionsAgain();
    void ReadyForTest();

    void started() override;

private:
    void prompt(int step, bool on);
    void promptOff();
    GameObject* panel() const;
    int last() const { return static_cast<int>(Question.size()) - 1; }

    // Between a request for a panel and the panel showing: presses that ask again are ignored.
    bool moving_ = false;
};

}  // namespace fd
