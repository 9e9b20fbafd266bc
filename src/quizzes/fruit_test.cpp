/*
 * Moves a test forward through taps and delayed calls. A tap reaches TestAnswers, which either
 * shows a cheer and schedules NextQuestion or fails the level, and NextQuestion then shows the
 * following sheet or reports the win. `count` is the question on screen, while `waiting_` and
 * `over_` decide whether a tap is taken at all.
 */
#include "quizzes/fruit_test.h"

#include <algorithm>
#include "quizzes/panel_controller.h"

#include "platform/core/world.h"

namespace fd {

const std::vector<std::string>& FruitTest::cheers() {
    static const std::vector<std::string> kCheers = {"Correct...", "Good! Ok Next...",
                                                     "Thats fine! Last One...", "You are Awesome..."};
    return kCheers;
}

void FruitTest::describe(Schema<FruitTest>& s) {
    s.field("TestNumber", &FruitTest::TestNumber)
        .field("TestSheet", &FruitTest::TestSheet)
        .field("Sheetobj", &FruitTest::Sheetobj)
        .field("Right", &FruitTest::Right)
        .field("Wrong", &FruitTest::Wrong)
        .field("count", &FruitTest::count)
        .field("GM", &FruitTest::GM)
        .op("TestAnswers", &FruitTest::TestAnswers)
        .op("NextQuestion", &FruitTest::NextQuestion)
        .op("WrongAnswer", &FruitTest::WrongAnswer);
}

GameManager& FruitTest::gm() {
    return panelController(GM, *this);
}

int FruitTest::questions() const {
    // The shorter list sets the length, so 5 numbers with 4 sheets make 4 questions and show can
    // index both lists.
    return static_cast<int>(std::min(TestNumber.size(), TestSheet.size()));
}

void FruitTest::show(int question, bool on) {
    if (question < 0 || question >= questions()) return;
    const auto i = static_cast<size_t>(question);
    if (GameObject* number = TestNumber[i].get()) number->setActive(on);
    if (GameObject* sheet = TestSheet[i].get()) sheet->setActive(on);
}

void FruitTest::started() {
    gm().CharacterControlsOff();
    // `count` is a described field and may start out of range: with 4 questions a 7 becomes 3. The
    // inner max keeps the upper bound at 0 for empty lists, since clamp needs low <= high.
    count = std::clamp(count, 0, std::max(questions() - 1, 0));
    show(count, true);
    Sheetobj->setActive(true);
}

void FruitTest::TestAnswers(bool correct) {
    // A second tap before the next question, or after the end, is not an answer.
    if (waiting_ || over_ || questions() == 0) return;
    if (correct) {
        waiting_ = true;
        show(count, false);
        if (GameObject* label = Right.object()) label->setActive(true);
        // The index stops at the last cheer: count 5 gives min(5, 3) = 3.
        Right->text =
            cheers()[static_cast<size_t>(std::min<int>(count, static_cast<int>(cheers().size()) - 1))];
        invoke<&FruitTest::NextQuestion>(kNextDelay);
        return;
    }
    over_ = true;
    gm().LevelFailed();
    if (GameObject* label = Wrong.object()) label->setActive(true);
    invoke<&FruitTest::WrongAnswer>(kNextDelay);
    if (count < questions())
        if (GameObject* sheet = TestSheet[static_cast<size_t>(count)].get()) sheet->setActive(false);
}

void FruitTest::NextQuestion() {
    // This is also a named operation, so a call with no right answer pending must not skip a
    // question.
    if (!waiting_) return;
    waiting_ = false;
    if (count >= questions() - 1) {
        over_ = true;
        gm().LevelSuccessful();
    } else {
        ++count;
        show(count, true);
    }
    if (GameObject* label = Right.object()) label->setActive(false);
}

void FruitTest::WrongAnswer() {
    if (GameObject* label = Wrong.object()) label->setActive(false);
}

}  // namespace fd
