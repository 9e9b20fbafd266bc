/*
 * Shows practice panels through delayed calls that share `QuestionNo` and `moving_`. A request
 * hides the current panel, picks the next index and sets `moving_`; AskQuestion shows the new
 * panel and clears the flag. The prompt runs on its own chain, TheText to TheArrow to TheButton,
 * each scheduling the next.
 */
#include "quizzes/prepare_test.h"

#include <algorithm>

#include "platform/core/world.h"

namespace fd {

void PrepareTest::describe(Schema<PrepareTest>& s) {
    s.field("Question", &PrepareTest::Question)
        .field("ClickToGo", &PrepareTest::ClickToGo)
        .field("QuestionNo", &PrepareTest::QuestionNo)
        .field("GM", &PrepareTest::GM)
        .op("AskQuestion", &PrepareTest::AskQuestion)
        .op("TheText", &PrepareTest::TheText)
        .op("TheArrow", &PrepareTest::TheArrow)
        .op("TheButton", &PrepareTest::TheButton)
        .op("NextQuestion", &PrepareTest::NextQuestion)
        .op("AllQuestionsAgain", &PrepareTest::AllQuestionsAgain)
        .op("ReadyForTest", &PrepareTest::ReadyForTest);
}

void PrepareTest::started() {
    GM = GameManager::in(world());
    QuestionNo = std::clamp(QuestionNo, 0, std::max(last(), 0));
    GM->cameras().toEndCamera();
    GM->CharacterControlsOff();
    moving_ = true;
    // Counted from here, the panel shows at 1 second, the text at 2, the arrow at 2.5 and the
    // button at 3.
    invoke<&PrepareTest::AskQuestion>(kPanelDelay);
    invoke<&PrepareTest::TheText>(kPromptDelay);
}

GameObject* PrepareTest::panel() const {
    // With no panels last() is -1, so every index gives null and callers simply skip the panel.
    if (QuestionNo < 0 || QuestionNo > last()) return nullptr;
    return Question[static_cast<size_t>(QuestionNo)].get();
}

void PrepareTest::prompt(int step, bool on) {
    // A prompt list shorter than three entries is allowed; the absent steps do nothing.
    if (step < static_cast<int>(ClickToGo.size()))
        if (GameObject* o = ClickToGo[static_cast<size_t>(step)].get()) o->setActive(on);
}

void PrepareTest::promptOff() {
    for (int step = 0; step < 3; ++step) prompt(step, false);
}

void PrepareTest::AskQuestion() {
    if (GameObject* p = panel()) p->setActive(true);
    moving_ = false;
}

void PrepareTest::TheText() {
    prompt(0, true);
    invoke<&PrepareTest::TheArrow>(kPromptStep);
}

void PrepareTest::TheArrow() {
    prompt(1, true);
    invoke<&PrepareTest::TheButton>(kPromptStep);
}

void PrepareTest::TheButton() {
    prompt(2, true);
}

void PrepareTest::NextQuestion() {
    if (moving_) return;
    moving_ = true;
    if (GameObject* p = panel()) p->setActive(false);
    // The index stays on the last panel: with 4 panels, 2 becomes 3 and 3 stays 3.
    QuestionNo = std::min(QuestionNo + 1, std::max(last(), 0));
    invoke<&PrepareTest::AskQuestion>(kPanelDelay);
    // The last panel has buttons of its own instead of a prompt.
    if (QuestionNo < last()) invoke<&PrepareTest::TheText>(kPromptDelay);
    promptOff();
}

void PrepareTest::AllQuestionsAgain() {
    if (moving_) return;
    moving_ = true;
    // A prompt still on its way belongs to the panel being left.
    cancelInvoke();
    if (GameObject* p = panel()) p->setActive(false);
    QuestionNo = 0;
    promptOff();
    // Panel 0 goes off as well, so that it shows only when AskQuestion runs after the delay.
    if (GameObject* p = panel()) p->setActive(false);
    invoke<&PrepareTest::AskQuestion>(kPanelDelay);
    invoke<&PrepareTest::TheText>(kPromptDelay);
}

void PrepareTest::ReadyForTest() {
    if (moving_) return;
    cancelInvoke();
    if (GameObject* p = panel()) p->setActive(false);
    object().setActive(false);
    GM->LevelComplete();
}

}  // namespace fd
