// The dialogue box line by line: what each request and each press shows, where the controls go when
// a talk closes, the partner's turn and animation, the walkers a talk sets off, the win, and the
// requests the box cannot serve.
#include <gtest/gtest.h>

#include "characters/nav_mesh_test.h"
#include "platform/agents/nav_agent.h"
#include "platform/runtime/services.h"
#include "talk_fixture.h"

namespace fd {
namespace {

// Drives the real dialogue box through requests and closes, and reads back its panel, label, photo
// and the controller's controls. A scene starts with level(), which destroys the previous one and
// sets gm, box and partner anew; talks() then appends to the fresh table, so it has to come
// second. LevelStatements() asks for one line per call, and BoxOff() ends a talk only from its
// last line. TalkNumber counts the talks closed so far, and DialogNumber keeps the place within
// the current one. The checks follow these calls directly, with no frames stepped in between.
class ChatBoxTest : public TalkFixture {};

TEST_F(ChatBoxTest, ATalkShowsEveryLineInTurnFromItsFirstWithItsSpeakersPhoto) {
    // The first talk of a level begins at its first line, and so does every later talk.
    for (int character : {0, 1}) {
        SCOPED_TRACE(character);
        // Rebuilds the world for this character, so the second pass starts again with TalkNumber
        // at 0 and an empty table.
        level(3, character);
        talks(3, {{line("L0", "photo_son"), withPhotos("L1", {"photo_player0", "photo_player1"}),
                   line("L2", "photo_son")},
                  {line("M0", "photo_son"), line("M1", "photo_son")}});
        struct Step {
            const char* text;
            const char* photo;
            bool next, close;
        };
        // L1 is the player's own line and carries a photo per character, picked by the character's
        // index; the other lines have the same photo in both places.
        const char* mine = character == 0 ? "photo_player0" : "photo_player1";
        const Step steps[] = {
            {"L0", "photo_son", true, false}, {"L1", mine, true, false}, {"L2", "photo_son", false, true}};
        // This request shows L0. The loop asks again only after a line with a next button, so
        // three lines take three requests and the loop leaves L2 on show, ready to be closed.
        box->LevelStatements();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.text);
            EXPECT_TRUE(shown(box->DialogBox));
            EXPECT_EQ(text(), s.text);
            EXPECT_EQ(photo(), s.photo);
            EXPECT_EQ(shown(box->NextBtn), s.next);
            EXPECT_EQ(shown(box->D_OffBtn), s.close);
            EXPECT_FALSE(shown(gm->Joystick));
            if (s.next) box->LevelStatements();
        }
        box->BoxOff();
        EXPECT_FALSE(shown(box->DialogBox));
        box->LevelStatements();
        EXPECT_EQ(text(), "M0");
        // The count went up at the close of the first talk, so while the second is open it is also
        // that talk's index.
        EXPECT_EQ(box->TalkNumber, 1);
    }
}

TEST_F(ChatBoxTest, ATalkOfOneLineShowsWithItsCloseButtonAndEnds) {
    level(2);
    talks(2, {{line("Only", "photo_mother")}});
    box->LevelStatements();
    EXPECT_TRUE(shown(box->DialogBox));
    EXPECT_EQ(text(), "Only");
    // The first line is also the last here, so the box has to go straight to the close button
    // without ever offering the next one.
    EXPECT_FALSE(shown(box->NextBtn));
    EXPECT_TRUE(shown(box->D_OffBtn));
    // It takes the stick like any talk, though it starts on its last line.
    EXPECT_FALSE(shown(gm->Joystick));
    box->BoxOff();
    EXPECT_FALSE(shown(box->DialogBox));
    EXPECT_TRUE(onFoot());
    EXPECT_EQ(box->TalkNumber, 1);
}

TEST_F(ChatBoxTest, RequestsThatFindNoLineShowNothingAndMoveNoCounter) {
    struct Case {
        const char* what;
        int level;
        bool shortTable;  // the table ends before the level
        int talksBefore;  // talks already played
    };
    const Case cases[] = {
        {"a level past the end of the table", 9, true, 0},
        {"a level with no talks", 4, false, 0},
        {"every talk of the level played", 4, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level(c.level);
        // Leaves entries 0 to 2 only, so level 9 indexes past the end and the box must check the
        // size before it looks.
        if (c.shortTable) box->Lvl_Num.resize(3);
        if (c.talksBefore) {
            // Playing the level's single talk to its end leaves TalkNumber at 1, equal to the
            // number of talks, so the next request finds none.
            talks(c.level, {{line("Once", "photo_son")}});
            box->LevelStatements();
            box->BoxOff();
        }
        // Taken after the set-up because it is 0 in the first two cases and 1 in the third; the
        // requests below must leave either value alone.
        const int talkNumber = box->TalkNumber;
        // Asks for the line directly first, to see the refusal itself, then through the request
        // that zones and buttons use; neither may open the box or take the stick.
        EXPECT_FALSE(box->nextLine());
        box->LevelStatements();
        EXPECT_FALSE(shown(box->DialogBox));
        EXPECT_EQ(box->TalkNumber, talkNumber);
        EXPECT_EQ(box->DialogNumber, 0);
        EXPECT_TRUE(onFoot());
    }
}

TEST_F(ChatBoxTest, ALineWithoutAPhotoForThePlayedCharacterShowsItsTextAlone) {
    // Character 1 plays, while the first line has a photo at index 0 only, so the lookup has to
    // stop short of index 1.
    level(1, 1);
    talks(1, {{withPhotos("Hi", {"photo_player0"}), line("Bye", "photo_son")}});
    box->LevelStatements();
    EXPECT_EQ(text(), "Hi");
    // The fixture reports "(none)" when the photo's image is switched off, so a picture left over
    // from elsewhere would not pass.
    EXPECT_EQ(photo(), "(none)");
    box->LevelStatements();
    // The next line has a photo for both characters, which shows that the image is switched on
    // again after a line without one.
    EXPECT_EQ(photo(), "photo_son");
}

TEST_F(ChatBoxTest, CloseOnlyEndsATalkFromItsLastLineAndRequestsThereRepeatIt) {
    level(1);
    talks(1, {{line("A", "p"), line("B", "p"), line("C", "p")}});
    box->LevelStatements();
    box->BoxOff();  // pressed while the first line shows: the rest of the talk is not skipped
    EXPECT_TRUE(shown(box->DialogBox));
    EXPECT_EQ(box->TalkNumber, 0);
    // With A on show the number is already 1, the index of B, the line that the next request will
    // bring.
    EXPECT_EQ(box->DialogNumber, 1);
    EXPECT_FALSE(shown(gm->Joystick));
    box->LevelStatements();
    box->LevelStatements();
    EXPECT_EQ(text(), "C");
    box->LevelStatements();  // a zone asking again while the last line shows
    EXPECT_EQ(text(), "C");
    // Three requests and a repeat leave the number at 2, the index of C; it does not run on to 3,
    // past the end of the talk.
    EXPECT_EQ(box->DialogNumber, 2);
    EXPECT_TRUE(box->lastLineShown());
    box->BoxOff();
    EXPECT_EQ(box->TalkNumber, 1);
    EXPECT_EQ(box->DialogNumber, 0);
    box->BoxOff();  // a second close of the same talk does nothing
    // Counting the second close would make this 2 and pass over a talk that was never shown.
    EXPECT_EQ(box->TalkNumber, 1);
}

TEST_F(ChatBoxTest, ClosingGivesTheControlsToTheCharacterOrAfterATalkInTheCarToTheCar) {
    level(5);
    talks(5, {{line("In the car", "photo_mother")}, {line("On foot", "photo_mother")}});
    gm->CarControls();
    // InCar is set before the request and holds for one talk: the close uses it to pick the car's
    // controls and then clears it.
    box->InCar = true;
    box->LevelStatements();
    box->BoxOff();
    EXPECT_TRUE(driving());
    EXPECT_TRUE(shown(gm->CarGUI[0]));
    EXPECT_FALSE(shown(gm->CharacterGUI[0]));
    EXPECT_FALSE(box->InCar);
    // The first close left the car in control, so the switch to walking is made by hand. Had InCar
    // stayed set, the second close would hand the controls back to the car.
    gm->CharacterControls();
    box->LevelStatements();
    box->BoxOff();
    EXPECT_TRUE(onFoot());
    EXPECT_TRUE(shown(gm->CharacterGUI[0]));
}

TEST_F(ChatBoxTest, ATalkThatAllowsTheWinCompletesTheLevelWhenClosed) {
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        level(0);
        Line last = line("Well done", "photo_father");
        last.AllowWin = allow;
        // The object has to be made after level(), which empties the world. The table gets a copy
        // of the line, but both copies refer to this one object, so it can be checked through the
        // local line.
        last.AfterTalkCheckPoint = object("Next", false);
        talks(0, {{line("Hello", "photo_father"), last}});
        box->LevelStatements();
        box->LevelStatements();
        EXPECT_FALSE(gm->levelEnded());  // not before the close
        box->BoxOff();
        EXPECT_TRUE(last.AfterTalkCheckPoint->activeSelf());
        EXPECT_EQ(gm->levelEnded(), allow);
        // A won level keeps the controls and the play interface off; without the win the close
        // gives both back as usual.
        EXPECT_EQ(onFoot(), !allow);
        EXPECT_EQ(shown(gm->PlayModeGUI[0]), !allow);
    }
}

TEST_F(ChatBoxTest, SpeakersTurnToEachOtherAndThePartnerPlaysItsAnimationOnAllButTheLastLine) {
    level(0);
    GameObject& player = *gm->selectedPlayer();
    // With the partner at (4, 0, 3) the direction between them is (0.8, 0, 0.6), well away from
    // the forward axis (0, 0, 1), so a missing turn cannot pass the check below.
    player.setPosition({0, 0, 0});
    Line both = line("Both", "p");
    both.OtherPerson = *partner;
    both.Me = true;
    both.Other = true;
    both.OppAnim = "Talk";
    // Keeps the turns and the animation of the first line, so that only its place at the end can
    // be what holds them back.
    Line last = both;
    last.chat = "Last";
    talks(0, {{both, last}});
    box->LevelStatements();
    const Vec3 toPartner = glm::normalize(partner->position() - player.position());
    EXPECT_NEAR(glm::dot(player.rotation() * Vec3(0, 0, 1), toPartner), 1, 1e-4);
    EXPECT_NEAR(glm::dot(partner->rotation() * Vec3(0, 0, 1), -toPartner), 1, 1e-4);
    EXPECT_EQ(partnerAnimation->currentState(), "Talk");
    // The last line leaves them as they stand.
    player.setRotation(Quat(1, 0, 0, 0));
    partnerAnimation->play("Idle");
    box->LevelStatements();
    EXPECT_EQ(partnerAnimation->currentState(), "Idle");
    EXPECT_NEAR(glm::dot(player.rotation() * Vec3(0, 0, 1), Vec3(0, 0, 1)), 1, 1e-4);
}

TEST_F(ChatBoxTest, ClosingATalkStopsThePartnersGesture) {
    level(0);
    Line gesture = line("Hello", "p");
    gesture.OtherPerson = *partner;
    gesture.Other = true;
    gesture.OppAnim = "Talk";
    talks(0, {{gesture, line("Bye", "p")}});
    box->LevelStatements();
    EXPECT_EQ(partnerAnimation->currentState(), "Talk");
    box->LevelStatements();
    EXPECT_EQ(partnerAnimation->currentState(), "Talk");  // the last line leaves it as it is
    box->BoxOff();
    // Only the end of the gesture is required; which state follows it is left open.
    EXPECT_NE(partnerAnimation->currentState(), "Talk");
}

TEST_F(ChatBoxTest, TheCharactersHandedOverWalkOffWhenTheTalkReachesItsLastLine) {
    level(1);
    talks(1, {{line("Go", "p"), line("Race you!", "photo_son")}});
    std::vector<GameObject*> walkers;
    for (const char* name : {"Son", "Daughter"}) {
        GameObject& w = object(name);
        // Both components start switched off, so finding them on later means that the box set the
        // walker off.
        w.add<NavAgent>()->setEnabled(false);
        w.add<NavMeshTest>()->setEnabled(false);
        walkers.push_back(&w);
        box->Models.push_back(w);
    }
    // Puts the gap between Son and Daughter; a loop that stopped at an empty slot would leave
    // Daughter standing.
    box->Models.insert(box->Models.begin() + 1, ObjectRef());  // empty slots are passed over
    box->WalkAfterChat = true;
    box->LevelStatements();
    // The first of two lines is showing, so nobody may leave yet.
    for (GameObject* w : walkers) EXPECT_FALSE(w->get<NavMeshTest>()->isEnabled());
    box->LevelStatements();
    for (GameObject* w : walkers) {
        EXPECT_TRUE(w->get<NavAgent>()->isEnabled()) << w->name();
        EXPECT_TRUE(w->get<NavMeshTest>()->isEnabled()) << w->name();
    }
    // The request is used up once served, so a later talk does not set the same walkers off again.
    EXPECT_FALSE(box->WalkAfterChat);
}

TEST_F(ChatBoxTest, ALineCanTellTheCashMachinesPinFromItsSetting) {
    EXPECT_EQ(ChatBox::spoken("The PIN is {atmPin}."), "The PIN is " + settings().atmPin + ".");
    // Two markers side by side: replacing only the first would leave the second in the text.
    EXPECT_EQ(ChatBox::spoken("{atmPin}{atmPin}"), settings().atmPin + settings().atmPin);
    EXPECT_EQ(ChatBox::spoken("No PIN here"), "No PIN here");
}

TEST_F(ChatBoxTest, TheSceneCheckIsToldOfTalksTheBoxCouldNeverShow) {
    level(0);
    Line turning = line("Look at me", "p");
    turning.Me = true;
    // The second talk is an empty list, which has no last line to close from.
    talks(0, {{line("Fine", "p")}, {}});
    talks(2, {{withPhotos("One photo", {"p"}), turning}});
    // The argument is the number of playable characters, so a line needs two photos. Indices count
    // from 0 and the reports come in table order; the whole list is compared, so a complaint about
    // the sound line "Fine" would fail too.
    EXPECT_EQ(box->problems(2),
              (std::vector<std::string>{"level 0 talk 1 has no line, so it can never end",
                                        "level 2 talk 0 line 0 has no photo for every playable character",
                                        "level 2 talk 0 line 1 turns towards a partner it does not name"}));
}

}  // namespace
}  // namespace fd
