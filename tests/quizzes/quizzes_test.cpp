// The quizzes against the real level controller on small scenes built in code: the PIN pad's
// entry rules under the PIN of the settings, the practice panels' timing with one panel and with
// presses that come too early, a test trigger that only the player sets off, the fruit test's
// answers taken once, and a rewarded video's outcome reaching the screen that asked for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ad_manager.h"
#include "economy/watch_video.h"
#include "level_flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "quizzes/atm_cash_proccess.h"
#include "quizzes/atm_machine.h"
#include "quizzes/fruit_test.h"
#include "quizzes/prepare_test.h"
#include "quizzes/quiz_session.h"
#include "quizzes/start_test.h"
#include "support/level_fixture.h"
#include "support/world_fixture.h"

namespace fd {
namespace {

class QuizzesTest : public WorldFixture {
protected:
    void SetUp() override {
        AdManager::instance = {};
        WatchVideo::instance = {};
        log::setEcho(false);
    }

    // A level under way, its controller with the popups and cameras its end touches.
    void level(int index, int balance = 0) {
        clear();
        prefs().deleteAll();
        prefs().setInt("TotalScore", balance);
        gm = &test_support::buildLevelController(world, index);
        gm->Win = world.create("Win", gm->PopupCanvas.get(), false);
        gm->Loose = world.create("Loose", gm->PopupCanvas.get(), false);
        gm->SuccessFailCam = world.create("SuccessFailCam", nullptr, false);
        gm->Joystick = world.create("Joystick");
        gm->object().setActive(true);
        frames(1);
        gm->StartOk();
        frames(1);
    }
    // Whether the level has been won (true) or lost (false), once its popup is up.
    bool won() {
        EXPECT_TRUE(runUntil([&] { return on(gm->Win) || on(gm->Loose); }, 5));
        return on(gm->Win);
    }
    static bool on(const ObjectRef& o) { return o && o->activeInHierarchy(); }
    // A one-question quiz with its hint popup, switched on; with a video component if asked.
    QuizSession& oneQuestionQuiz(bool withVideo) {
        GameObject& quizObject = object("Quiz", false);
        auto* quiz = quizObject.add<QuizSession>();
        if (withVideo) quizObject.add<WatchVideo>();
        quiz->IdeaPopup = world.create("IdeaPopup", &quizObject, false);
        quiz->ShortNote = world.create("ShortNote", &quizObject, false);
        quiz->NoVideoNote = world.create("NoVideo", &quizObject, false);
        QuizSession::QuizQuestions q;
        q.RightButton = world.create("Right", &quizObject);
        q.IdeaButton = world.create("Idea", &quizObject);
        q.WrongButtons = {world.create("Wrong1", &quizObject), world.create("Wrong2", &quizObject)};
        quiz->QQ = {q};
        quizObject.setActive(true);
        return *quiz;
    }

    GameManager* gm = nullptr;
};

TEST_F(QuizzesTest, ThePinPadTakesAsManyDigitsAsTheSettingsPinHasAndWinsOnlyWithIt) {
    struct Case {
        const char* pin;
        std::vector<std::string> presses;  // digits, "cut", "clear"
        const char* shown;
        bool wins;
    };
    const Case cases[] = {
        {"7085", {"7", "0", "8", "5"}, "7085", true},
        {"7085", {"7", "0", "8", "5", "5", "1"}, "7085", true},
        {"7085", {"7", "0", "8"}, "708", false},
        {"7085", {}, ATM_Machine::kPrompt.c_str(), false},
        {"7085", {"7", "0", "9", "cut", "8", "5"}, "7085", true},
        {"7085", {"1", "2", "clear", "cut", "7", "0", "8", "5"}, "7085", true},
        {"7085", {"7", "x", "0", "85", "8", "5"}, "7085", true},
        {"0042", {"7", "0", "8", "5"}, "7085", false},
        {"0042", {"0", "0", "4", "2"}, "0042", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pin) + " " + c.shown);
        rt.settings().atmPin = c.pin;
        level(5);
        GameObject& pad = object("PinPad", false);
        auto* atm = pad.add<ATM_Machine>();
        atm->AccountText = object("Display").add<Text>();
        pad.setActive(true);
        frames(1);
        EXPECT_EQ(atm->AccountText->text, ATM_Machine::kPrompt);
        EXPECT_FALSE(on(gm->Joystick));
        for (const std::string& p : c.presses) {
            if (p == "cut")
                atm->CutText();
            else if (p == "clear")
                atm->RemoveAll();
            else
                atm->EnterNumber(p);
        }
        EXPECT_EQ(atm->AccountText->text, c.shown);
        atm->Enter();
        EXPECT_FALSE(pad.activeSelf());
        EXPECT_EQ(won(), c.wins);
    }
}

class PracticeTest : public QuizzesTest {
protected:
    void practice(int panels) {
        level(7);
        GameObject& root = object("Homework", false);
        prep = root.add<PrepareTest>();
        for (int i = 0; i < panels; ++i)
            prep->Question.push_back(world.create("Panel" + std::to_string(i), &root, false));
        for (const char* name : {"Text", "Arrow", "Next"})
            prep->ClickToGo.push_back(world.create(name, &root, false));
        root.setActive(true);
        frames(1);
    }
    bool shown(int panel) const { return on(prep->Question[static_cast<size_t>(panel)]); }
    bool prompt(int step) const { return on(prep->ClickToGo[static_cast<size_t>(step)]); }
    PrepareTest* prep = nullptr;
};

TEST_F(PracticeTest, ASinglePanelGetsItsPromptOnceAndNextShowsItAgainWithout) {
    practice(1);
    EXPECT_TRUE(on(gm->SuccessFailCam));
    EXPECT_FALSE(on(gm->MainCamera));
    EXPECT_TRUE(runUntil([&] { return prompt(2); }, 3.1f));
    EXPECT_TRUE(shown(0));
    prep->NextQuestion();
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(prompt(0) || prompt(1) || prompt(2));
    EXPECT_EQ(prep->QuestionNo, 0);
    EXPECT_TRUE(runUntil([&] { return shown(0); }, 1.1f));
    run(3);
    EXPECT_FALSE(prompt(0) || prompt(1) || prompt(2));
}

TEST_F(PracticeTest, PressesWhileAPanelIsOnItsWayAreIgnored) {
    practice(3);
    ASSERT_TRUE(runUntil([&] { return prompt(2); }, 3.1f));
    // Next twice in one frame, then again before the panel shows: one step forward, one prompt.
    prep->NextQuestion();
    prep->NextQuestion();
    run(0.5f);
    prep->NextQuestion();
    prep->ReadyForTest();
    EXPECT_EQ(prep->QuestionNo, 1);
    EXPECT_TRUE(runUntil([&] { return shown(1); }, 0.6f));
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(runUntil([&] { return prompt(2); }, 2.1f));
    EXPECT_FALSE(gm->levelEnded());
    // Ready on the last panel wins, and a go-through-again still on its way shows nothing after.
    prep->NextQuestion();
    ASSERT_TRUE(runUntil([&] { return shown(2); }, 1.1f));
    prep->AllQuestionsAgain();
    prep->ReadyForTest();
    EXPECT_FALSE(gm->levelEnded());
    ASSERT_TRUE(runUntil([&] { return shown(0); }, 1.1f));
    prep->ReadyForTest();
    EXPECT_FALSE(prep->object().activeSelf());
    run(3);
    EXPECT_FALSE(shown(0) || prompt(0) || prompt(2));
    EXPECT_TRUE(won());
}

TEST_F(QuizzesTest, OnlyThePlayerStartsTheTestAndOnlyOnce) {
    level(11);
    GameObject& zone = object("TestDoor");
    auto* trigger = zone.add<StartTest>();
    trigger->ProjectorTest = object("Test", false);
    trigger->SceneCamera = object("TestCamera", false);
    trigger->Disables = {object("Map")};
    frames(1);
    GameObject& teacher = body("Teacher", "Teachers", Vec3(50, 0, 0));
    trigger->triggerEnter(teacher);
    run(7);
    EXPECT_FALSE(on(trigger->ProjectorTest));
    EXPECT_FALSE(on(gm->f_Image.object()));
    EXPECT_TRUE(on(gm->MainCamera));

    GameObject& player = *gm->Player[0];
    trigger->triggerEnter(player);
    run(0.5f);
    trigger->triggerEnter(player);
    EXPECT_TRUE(runUntil([&] { return on(trigger->SceneCamera); }, 1.6f));
    EXPECT_FALSE(on(gm->MainCamera));
    EXPECT_FALSE(on(trigger->Disables[0]));
    EXPECT_TRUE(runUntil([&] { return on(trigger->ProjectorTest); }, 4.1f));
    // Six seconds after the first entry, and nothing more after the second.
    trigger->ProjectorTest->setActive(false);
    gm->MainCamera->setActive(true);
    trigger->triggerEnter(player);
    run(7);
    EXPECT_FALSE(on(trigger->ProjectorTest));
    EXPECT_TRUE(on(gm->MainCamera));
}

TEST_F(QuizzesTest, TheFruitTestTakesAnAnswerOnceAndEndsAtItsLastSheetWhateverItsListsHold) {
    struct Case {
        int numbers, sheets;
        int rightAnswers;  // answered right, one after the other
        bool won;
    };
    // Lists of different lengths: the test is as long as the shorter one.
    const Case cases[] = {{4, 4, 4, true}, {4, 2, 2, true}, {5, 3, 3, true}, {4, 4, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numbers) + " numbers, " + std::to_string(c.sheets) + " sheets");
        level(11);
        GameObject& root = object("FruitTest", false);
        auto* test = root.add<FruitTest>();
        for (int i = 0; i < c.numbers; ++i)
            test->TestNumber.push_back(world.create("Number" + std::to_string(i), &root, false));
        for (int i = 0; i < c.sheets; ++i)
            test->TestSheet.push_back(world.create("Sheet" + std::to_string(i), &root, false));
        test->Sheetobj = world.create("Frame", &root, false);
        test->Right = world.create("Right", &root, false).add<Text>();
        test->Wrong = world.create("Wrong", &root, false).add<Text>();
        root.setActive(true);
        frames(1);
        std::vector<std::string> cheers;
        for (int i = 0; i < c.rightAnswers; ++i) {
            ASSERT_TRUE(on(test->TestSheet[static_cast<size_t>(i)]));
            test->TestAnswers(true);
            test->TestAnswers(true);  // a second tap before the next question
            cheers.push_back(test->Right->text);
            if (i + 1 < c.rightAnswers) {
                const ObjectRef next = test->TestSheet[static_cast<size_t>(i + 1)];
                ASSERT_TRUE(runUntil([&] { return on(next); }, 2.1f));
            }
        }
        EXPECT_EQ(cheers, std::vector<std::string>(FruitTest::cheers().begin(),
                                                   FruitTest::cheers().begin() + c.rightAnswers));
        if (!c.won) {
            ASSERT_TRUE(runUntil([&] { return on(test->TestSheet[3]); }, 2.1f));
            test->TestAnswers(false);
            EXPECT_TRUE(on(test->Wrong.object()));
            EXPECT_TRUE(gm->levelEnded());
        }
        EXPECT_EQ(won(), c.won);
        EXPECT_LE(test->count, c.sheets - 1);
    }
}

TEST_F(QuizzesTest, AWatchedVideoPaysTheScreenThatAskedAndNoOther) {
    rt.settings().adFillDelaySeconds = 0.5f;
    level(7, 40);
    world.create("AdManager").add<AdManager>();
    // The purchase window opens first, the quiz after it: the quiz's video component starts last.
    GameObject& window = object("ShopCounter", false);
    auto* shop = window.add<ATMCashProccess>();
    window.add<WatchVideo>();
    shop->NotWnoughCash = world.create("NotWnoughCash", &window, false);
    shop->NoVideoNote = world.create("NoVideo", &window, false);
    shop->EnglishBookBuy = world.create("EnglishBook", &window);
    shop->PurchaseWindow = window;
    window.setActive(true);
    frames(1);
    QuizSession* quiz = &oneQuestionQuiz(true);
    const QuizSession::QuizQuestions& q = quiz->QQ[0];
    run(1);

    shop->BuyEnglishBook(150);
    EXPECT_TRUE(on(shop->NotWnoughCash));
    shop->WatchVideo();
    EXPECT_FALSE(on(shop->NotWnoughCash));
    EXPECT_EQ(gm->TotalScore, 40);  // nothing at the press
    frames(2);
    EXPECT_EQ(gm->TotalScore, 140);
    EXPECT_EQ(prefs().getInt("TotalScore"), 140);
    EXPECT_TRUE(on(q.WrongButtons[0]));
    EXPECT_TRUE(on(q.IdeaButton));
    // A reward with no video asked for pays nothing.
    WatchVideo::instance->IfVideoWatched();
    EXPECT_EQ(gm->TotalScore, 140);

    // The quiz asks next: its hint is revealed and the window is paid nothing more.
    run(1);
    quiz->IndexNumber(0);
    quiz->WatchVideo();
    frames(2);
    EXPECT_FALSE(on(q.WrongButtons[0]));
    EXPECT_FALSE(on(q.IdeaButton));
    EXPECT_EQ(gm->TotalScore, 140);
}

TEST_F(QuizzesTest, TheHintIsBoughtWithTwentyCoinsOrMoreAndRefusedBelow) {
    struct Case {
        int balance;
        bool bought;
        int after;
    };
    const Case cases[] = {{20, true, 0}, {19, false, 19}, {0, false, 0}, {150, true, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        level(6, c.balance);
        QuizSession* quiz = &oneQuestionQuiz(false);
        const QuizSession::QuizQuestions& q = quiz->QQ[0];
        frames(1);
        quiz->IndexNumber(0);
        quiz->IdeaPopUp();
        EXPECT_TRUE(on(quiz->IdeaPopup));
        quiz->GiveIdea();
        quiz->GiveIdea();  // bought once at most
        EXPECT_EQ(gm->TotalScore, c.after);
        EXPECT_EQ(prefs().getInt("TotalScore"), c.after);
        EXPECT_EQ(on(quiz->ShortNote), !c.bought);
        EXPECT_EQ(on(quiz->IdeaPopup), !c.bought);
        EXPECT_EQ(on(q.WrongButtons[0]) || on(q.WrongButtons[1]), !c.bought);
        EXPECT_EQ(on(q.IdeaButton), !c.bought);
    }
}

}  // namespace
}  // namespace fd
