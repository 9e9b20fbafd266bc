#pragma once
// The dialogue box of the gameplay scene. Every level has its own talks, played once each and in
// their stored order: each request from a task zone or a pick-up zone starts the next talk, and
// the next button walks through its lines, each with its text and its speaker's photo (one photo
// per playable character, so the player's own lines show the character being played). While a
// talk runs the on-foot controls are off and the speakers face each other. The last line brings
// the close button, and only closing from there ends the talk: the controls go back to the
// character, or to the car after a talk held in the car, the line's follow-up object comes on,
// waiting characters may walk off and the level may be won.
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fd {

class ChatBox : public Behaviour {
public:
    struct LevelNumber {
        struct LevelTalk {
            struct Dialogues {
                std::string chat;
                std::vector<std::string> img;   // the speaker's photo, per playable character
                bool AllowWin = false;          // read on the last line
                ObjectRef AfterTalkCheckPoint;  // read on the last line
                ObjectRef OtherPerson;
                std::string OppAnim;  // the animation state the partner plays
                bool Me = false;
                bool Other = false;

                static void describe(Schema<Dialogues>& s) {
                    s.field("chat", &Dialogues::chat)
                        .field("img", &Dialogues::img)
                        .field("AllowWin", &Dialogues::AllowWin)
                        .field("AfterTalkCheckPoint", &Dialogues::AfterTalkCheckPoint)
                        .field("OtherPerson", &Dialogues::OtherPerson)
                        .field("OppAnim", &Dialogues::OppAnim)
                        .field("Me", &Dialogues::Me)
                        .field("Other", &Dialogues::Other);
                }
            };
            std::vector<Dialogues> chatNum;
            static void describe(Schema<LevelTalk>& s) { s.field("chatNum", &LevelTalk::chatNum); }
        };
        std::vector<LevelTalk> talk;
        static void describe(Schema<LevelNumber>& s) { s.field("talk", &LevelNumber::talk); }
    };
    using Line = LevelNumber::LevelTalk::Dialogues;

    ObjectRef DialogBox;
    ObjectRef NextBtn;
    ObjectRef D_OffBtn;
    Ref<Text> Dialogtext;
    Ref<Image> DialogPhoto;
    Ref<GameManager> GM;
    int TalkNumber = 0;
    int DialogNumber = 0;
    bool InCar = false;  // the talk now running is held in the car
    bool levelUp = false;
    std::vector<LevelNumber> Lvl_Num;
    bool WalkAfterChat = false;
    std::vector<ObjectRef> Models;

    static void describe(Schema<ChatBox>& s);

    // Bound to the next button, and the request of the zones.
    void LevelStatements();
    // The same, telling whether a line is showing afterwards: false when the level has no talk
    // left to start.
    bool nextLine();
    void WorkingDialogues();
    void DialoguesEnd();
    // Bound to the close button; does nothing unless the last line of a talk is showing.
    void BoxOff();

    // A talk is on screen (running or at its last line).
    bool talking() const { return state_ != State::Idle; }
    bool lastLineShown() const { return state_ == State::LastLine; }

    // What the box could never show in a scene: levels without a table, talks without lines,
    // lines without a photo for a playable character. One sentence each, for the scene check.
    std::vector<std::string> problems(int playableCharacters) const;

    // A line's text as the box shows it: "{atmPin}" reads as the cash machine's PIN setting.
    static std::string spoken(const std::string& chat);

    void started() override;

private:
    enum class State { Idle, Running, LastLine };

    const LevelNumber::LevelTalk* currentTalk() const;
    const Line* currentLine() const;
    void show(const Line& line);
    void turnSpeakers(const Line& line);

    State state_ = State::Idle;
    // Partners set gesturing by the talk's lines: closing the talk lets them stop.
    std::vector<ObjectRef> gesturing_;
};

}  // namespace fd
