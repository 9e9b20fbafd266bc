/*
 * Runs the quiz from button presses that work on a shared selection: IndexNumber stores the
 * question in `PickNumber`, and the answer and hint calls then act on it, so it must be called
 * first. Those calls go through picked(), which turns away finished quizzes and solved questions.
 * A paid hint and a video hint both end in reveal(). The last right answer or a second wrong one
 * sets `over_` and starts finish(), which reports the result after a short wait.
 */
#include "quizzes/quiz_session.h"

#include "economy/watch_video.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "quizzes/panel_controller.h"

namespace fd {

namespace {

void paint(GameObject* o, const Vec4& colour) {
    if (auto* image = o ? o->get<Image>() : nullptr) image->color = colour;
}

void setInteractable(const ObjectRef& o, bool on) {
    if (auto* button = o ? o->get<Button>() : nullptr) button->interactable = on;
}

}  // namespace

void QuizSession::describe(Schema<QuizSession>& s) {
    s.field("QQ", &QuizSession::QQ)
        .field("PickNumber", &QuizSession::PickNumber)
        .field("SolvedQuestions", &QuizSession::SolvedQuestions)
        .field("GM", &QuizSession::GM)
        .field("IdeaPopup", &QuizSession::IdeaPopup)
        .field("ShortNote", &QuizSession::ShortNote)
        .field("NoVideoNote", &QuizSession::NoVideoNote)
        .field("WrongColor", &QuizSession::WrongColor)
        .field("SolvedColor", &QuizSession::SolvedColor)
        .field("IdeaColor", &QuizSession::IdeaColor)
        .op("IndexNumber", &QuizSession::IndexNumber)
        .op("AnswerGiven", &QuizSession::AnswerGiven)
        .op("IdeaPopUp", &QuizSession::IdeaPopUp)
        .op("GiveIdea", &QuizSession::GiveIdea)
        .op("WatchVideo", &QuizSession::WatchVideo)
        .op("CloseIdea", &QuizSession::CloseIdea);
}

GameManager& QuizSession::gm() {
    return panelController(GM, *this);
}

void QuizSession::started() {
    SolvedQuestions = 0;
    // The quiz takes the stick's place; the level ends with it.
    gm().CharacterControlsOff();
}

// Gives the selected question, or null if it is out of range, already solved or the quiz is over.
// A non-null result also means `solved_` and `hinted_` can be indexed with `PickNumber`.
QuizSession::QuizQuestions* QuizSession::picked() {
    // A press for a question the quiz does not have does nothing.
    if (over_ || PickNumber < 0 || PickNumber >= static_cast<int>(QQ.size())) return nullptr;
    const auto index = static_cast<size_t>(PickNumber);
    // Resizing keeps the flags already set and fills new places with false, so repeating it on
    // each press loses nothing.
    solved_.resize(QQ.size(), false);
    hinted_.resize(QQ.size(), false);
    if (solved_[index]) return nullptr;
    return &QQ[index];
}

void QuizSession::IndexNumber(int findNumber) {
    PickNumber = findNumber;
}

void QuizSession::AnswerGiven(bool Answer) {
    QuizQuestions* q = picked();
    if (!q) return;
    if (Answer) {
        solved_[static_cast<size_t>(PickNumber)] = true;
        lock(*q);
        // The colour goes on the button's parent, which marks the whole row and not just the
        // button.
        if (GameObject* right = q->RightButton.get()) paint(right->parent(), SolvedColor);
        // A video still running for this question no longer has a hint to bring, so its outcome
        // will be ignored.
        if (videoFor_ == PickNumber) videoFor_ = -1;
        // picked() refuses solved questions, so each one counts once: with 3 questions the third
        // right answer makes 3 == 3 and wins.
        if (++SolvedQuestions == static_cast<int>(QQ.size())) {
            over_ = true;
            CloseIdea();
            startRoutine(finish(true));
        }
        return;
    }
    if (Button* pressed = Button::current()) paint(&pressed->object(), WrongColor);
    paint(q->IdeaButton.get(), IdeaColor);
    // Starting from 0, the first wrong answer makes 1 and the quiz goes on; the second makes 2 and
    // fails it. The count is kept per question.
    if (++q->WrongCounter > 1) {
        // Set before the delayed finish, so presses and video outcomes during the wait change
        // nothing.
        over_ = true;
        for (QuizQuestions& each : QQ) lock(each);
        CloseIdea();
        startRoutine(finish(false));
    }
}

void QuizSession::lock(QuizQuestions& q) {
    setInteractable(q.RightButton, false);
    for (const ObjectRef& wrong : q.WrongButtons) setInteractable(wrong, false);
    if (GameObject* idea = q.IdeaButton.get()) idea->setActive(false);
}

// The index comes from the address of `q`, so it must be an element of `QQ` and never a copy.
void QuizSession::reveal(QuizQuestions& q) {
    hinted_[static_cast<size_t>(&q - QQ.data())] = true;
    for (const ObjectRef& wrong : q.WrongButtons)
        if (GameObject* o = wrong.get()) o->setActive(false);
    if (GameObject* idea = q.IdeaButton.get()) idea->setActive(false);
    CloseIdea();
}

void QuizSession::IdeaPopUp() {
    QuizQuestions* q = picked();
    if (!q || hinted_[static_cast<size_t>(PickNumber)]) return;
    // Notes left from an earlier refusal are cleared before the popup shows again.
    ShortNote->setActive(false);
    NoVideoNote->setActive(false);
    IdeaPopup->setActive(true);
}

void QuizSession::GiveIdea() {
    QuizQuestions* q = picked();
    if (!q || hinted_[static_cast<size_t>(PickNumber)]) return;
    GameManager& manager = gm();
    // A balance of exactly 20 is enough; 19 brings the note and leaves the balance alone.
    if (manager.TotalScore < kHintPrice) {
        ShortNote->setActive(true);
        return;
    }
    manager.addToBalance(-kHintPrice);
    // This sets the hinted flag, which keeps a further press from charging for the same question
    // again.
    reveal(*q);
}

void QuizSession::WatchVideo() {
    QuizQuestions* q = picked();
    if (!q || hinted_[static_cast<size_t>(PickNumber)]) return;
    // The `fd::` is needed because the method WatchVideo hides the class of that name in here.
    auto* video = object().get<fd::WatchVideo>();
    if (!video) {
        NoVideoNote->setActive(true);
        return;
    }
    // The popup goes at the press, so it cannot ask twice; the outcome brings the hint or the
    // no-video note.
    IdeaPopup->setActive(false);
    // Stored before the video is asked for, so an outcome finds its question even if `PickNumber`
    // has moved on by then.
    videoFor_ = PickNumber;
    video->WatchVideoClicked();
}

void QuizSession::videoWatched() {
    if (videoFor_ < 0 || videoFor_ >= static_cast<int>(QQ.size())) return;
    const auto index = static_cast<size_t>(videoFor_);
    // Cleared before the hint is given, so a repeated report for one video finds -1 and stops
    // above.
    videoFor_ = -1;
    if (over_ || solved_[index]) return;
    reveal(QQ[index]);
}

void QuizSession::videoNotWatched() {
    if (videoFor_ < 0) return;
    videoFor_ = -1;
    if (over_) return;
    IdeaPopup->setActive(true);
    NoVideoNote->setActive(true);
}

void QuizSession::CloseIdea() {
    ShortNote->setActive(false);
    NoVideoNote->setActive(false);
    IdeaPopup->setActive(false);
}

Routine QuizSession::finish(bool won) {
    // `over_` is already set by the caller, so this wait only leaves the final colours on screen
    // for a moment.
    co_await seconds(won ? kWinDelay : kFailDelay);
    object().setActive(false);
    if (won)
        gm().LevelComplete();
    else
        gm().failLevel();
}

}  // namespace fd
