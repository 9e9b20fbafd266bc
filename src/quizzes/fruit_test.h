#pragma once
// A test of questions on a sheet, one after the other: every question shows its number and its
// answer sheet, and the player taps an answer. A right answer shows a cheer that depends on how far
// the test has got and brings the next question two seconds later; the last right answer wins the
// level. One wrong answer fails it at once. The test ends at its last sheet whatever the lists
// hold, and an answer is taken once.
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace fd {

class FruitTest : public Behaviour {
public:
    static constexpr float kNextDelay = 2;
    // The cheer after the right answer to question 0, 1, 2 and 3; later questions keep the last.
    static const std::vector<std::string>& cheers();

    std::vector<ObjectRef> TestNumber;
    std::vector<ObjectRef> TestSheet;
    ObjectRef Sheetobj;
    Ref<Text> Right;
    Ref<Text> Wrong;
    int count = 0;
    Ref<GameManager> GM;

    static void describe(Schema<FruitTest>& s);

    void TestAnswers(bool correct);
    void NextQuestion();
    void WrongAnswer();

    void started() override;

private:
    int questions() const;
    void show(int question, bool on);
    GameManager& gm();

    bool waiting_ = false;  // between a right answer and the next question
    bool over_ = false;
};

}  // namespace fd
