#pragma once
// A multiple-choice quiz on screen: every question has one right answer, wrong answers and a hint
// button. A right answer locks its question at the press, so a second press counts nothing; when
// every question is right the level is won. A wrong answer makes the question's hint button stand
// out, and a second wrong answer to the same question fails the level. The hint takes the wrong
// answers away; it costs 20 coins, refused when the balance is short, or a watched rewarded video.
#include <vector>

#include "economy/rewarded_video_listener.h"
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class QuizSession : public Behaviour, public RewardedVideoListener {
public:
    static constexpr int kHintPrice = 20;
    static constexpr float kWinDelay = 0.4f;   // seconds from the last right answer to the win
    static constexpr float kFailDelay = 0.5f;  // seconds from the second wrong answer to the failure

    struct QuizQuestions {
        std::vector<ObjectRef> WrongButtons;
        ObjectRef RightButton;
        ObjectRef IdeaButton;
        int WrongCounter = 0;
        static void describe(Schema<QuizQuestions>& s) {
            s.field("WrongButtons", &QuizQuestions::WrongButtons)
                .field("RightButton", &QuizQuestions::RightButton)
                .field("IdeaButton", &QuizQuestions::IdeaButton)
                .field("WrongCounter", &QuizQuestions::WrongCounter);
        }
    };

    std::vector<QuizQuestions> QQ;
    int PickNumber = 0;
    int SolvedQuestions = 0;
    Ref<GameManager> GM;
    // The hint's popup, with the coin and video buttons, its too-few-coins and no-video notes.
    ObjectRef IdeaPopup;
    ObjectRef ShortNote;
    ObjectRef NoVideoNote;
    // How answers show themselves: a wrong one pressed, the question's row once it is solved, and
    // a hint button that wants to be noticed. The hint takes the wrong answers away.
    Vec4 WrongColor{0.75f, 0.22f, 0.17f, 1};
    Vec4 SolvedColor{0.12f, 0.45f, 0.27f, 1};
    Vec4 IdeaColor{0.95f, 0.77f, 0.06f, 1};

    static void describe(Schema<QuizSession>& s);

    void IndexNumber(int findNumber);
    void AnswerGiven(bool Answer);
    void IdeaPopUp();
    void GiveIdea();
    void WatchVideo();
    void CloseIdea();

    void videoWatched() override;
    void videoNotWatched() override;

    void started() override;

private:
    QuizQuestions* picked();
    void lock(QuizQuestions& q);
    void reveal(QuizQuestions& q);
    GameManager& gm();
    Routine finish(bool won);

    std::vector<bool> solved_;
    std::vector<bool> hinted_;
    int videoFor_ = -1;  // the question a video was asked for
    bool over_ = false;
};

}  // namespace fd
