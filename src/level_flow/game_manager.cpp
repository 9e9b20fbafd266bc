/*
 * Gives buttons, triggers and tasks one place to steer a level: most operations forward to a part
 * held as a member, start_ for the setup, play_ for the interface, end_ for the countdown and the
 * result, cameras_ for the views. Starting reads the stored level and either leaves for level
 * selection or begins it. StartOk then closes the instructions and sets the countdown and play
 * going. During play, update looks for pause requests and lateUpdate ticks the countdown.
 * NextLevel and HomeSuccess save progress before they change the scene; Restart and Home do not.
 */
#include "level_flow/game_manager.h"

#include <array>

#include "economy/ad_ids.h"
#include "economy/ad_manager.h"
#include "economy/in_app_purchase.h"
#include "economy/store_links.h"
#include "economy/watch_video.h"
#include "level_flow/hand_overs.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/scene_names.h"
#include "platform/core/helpers.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {

namespace {
constexpr float kClickVolume = 0.6f;
constexpr float kMapOffDelay = 0.1f;
}  // namespace

// Looks a level up by its zero-based number: 4 gives {true, 220, 1}, while -1 or a number from
// kLevelCount up gives a default rule. Both the table and the default are static, so the returned
// reference stays valid and callers need no range check of their own.
const GameManager::LevelRule& GameManager::levelRules(int level) {
    static const std::array<LevelRule, kLevelCount> kRules = {{
        {false, 200, 0},
        {false, 200, 0},
        {false, 200, 0},
        {false, 250, 0},
        {true, 220, 1},
        {true, 120, 1},
        {true, 240, 1},
        {true, 260, 1},
        {true, 160, 1},
        {true, 160, 1},
        {true, 160, 1},
        {true, 160, 1},
        {true, 160, 0},
        {true, 160, 0},
        {true, 160, 2},
    }};
    static const LevelRule kNone{};
    return level >= 0 && level < kLevelCount ? kRules[static_cast<size_t>(level)] : kNone;
}

// The strings are the names by which the fields and operations are known outside the class, so
// renaming one breaks whatever still refers to the old name.
void GameManager::describe(Schema<GameManager>& s) {
    s.field("PC", &GameManager::PC)
        .field("StEnable", &GameManager::StEnable)
        .field("EnableObjects", &GameManager::EnableObjects)
        .field("Controls", &GameManager::Controls)
        .field("References", &GameManager::References)
        .field("levelPosition", &GameManager::levelPosition)
        .field("LevelZones", &GameManager::LevelZones)
        .field("MainCamera", &GameManager::MainCamera)
        .field("Car", &GameManager::Car)
        .field("SuccessFailCam", &GameManager::SuccessFailCam)
        .field("TutorialPanel", &GameManager::TutorialPanel)
        .field("Player", &GameManager::Player)
        .field("CarCamera", &GameManager::CarCamera)
        .field("Level", &GameManager::Level)
        .field("ControlNumber", &GameManager::ControlNumber)
        .field("PlayerControl", &GameManager::PlayerControl)
        .field("Click", &GameManager::Click)
        .field("timer", &GameManager::timer)
        .field("minutes", &GameManager::minutes)
        .field("seconds", &GameManager::seconds)
        .field("Joystick", &GameManager::Joystick)
        .field("PlayModeGUI", &GameManager::PlayModeGUI)
        .field("CarGUI", &GameManager::CarGUI)
        .field("CharacterGUI", &GameManager::CharacterGUI)
        .field("f_Image", &GameManager::f_Image)
        .field("CarInButton", &GameManager::CarInButton)
        .field("StartView", &GameManager::StartView)
        .field("StatementText", &GameManager::StatementText)
        .field("OkButton", &GameManager::OkButton)
        .field("CarDashboard", &GameManager::CarDashboard)
        .field("Map", &GameManager::Map)
        .field("InfoText", &GameManager::InfoText)
        .field("WinEndText", &GameManager::WinEndText)
        .field("TimerText", &GameManager::TimerText)
        .field("EyeCutScene", &GameManager::EyeCutScene)
        .field("KickControls", &GameManager::KickControls)
        .field("LevelNineRace", &GameManager::LevelNineRace)
        .field("sprint", &GameManager::sprint)
        .field("jump", &GameManager::jump)
        .field("WinText", &GameManager::WinText)
        .field("RateBtnInWin", &GameManager::RateBtnInWin)
        .field("ScoreText", &GameManager::ScoreText)
        .field("levelScore", &GameManager::levelScore)
        .field("TotalScore", &GameManager::TotalScore)
        .field("PopupCanvas", &GameManager::PopupCanvas)
        .field("Instruction", &GameManager::Instruction)
        .field("Win", &GameManager::Win)
        .field("Loose", &GameManager::Loose)
        .field("LooseText", &GameManager::LooseText)
        .field("Pause", &GameManager::Pause)
        .field("Info", &GameManager::Info)
        .field("WinEnd", &GameManager::WinEnd)
        .field("Setting", &GameManager::Setting)
        .field("ControlsTutorial", &GameManager::ControlsTutorial)
        .field("Father", &GameManager::Father)
        .field("Mother", &GameManager::Mother)
        .field("Son", &GameManager::Son)
        .field("Daughter", &GameManager::Daughter)
        .field("timerStart", &GameManager::timerStart)
        .field("promo1", &GameManager::promo1)
        .field("promo2", &GameManager::promo2)
        .field("promo3", &GameManager::promo3)
        .field("promo4", &GameManager::promo4)
        .op("GuiOff", &GameManager::GuiOff)
        .op("GuiOn", &GameManager::GuiOn)
        .op("CharacterControls", &GameManager::CharacterControls)
        .op("CharacterControlsOff", &GameManager::CharacterControlsOff)
        .op("CarControls", &GameManager::CarControls)
        .op("PlayerCar", &GameManager::PlayerCar)
        .op("ImageFade", &GameManager::ImageFade)
        .op("LevelInstructions", &GameManager::LevelInstructions)
        .op("LevelPositions", &GameManager::LevelPositions)
        .op("WatchVideo", &GameManager::WatchVideo)
        .op("ButtonClick", &GameManager::ButtonClick)
        .op("LevelComplete", &GameManager::LevelComplete)
        .op("failLevel", &GameManager::failLevel)
        .op("LevelSuccessful", &GameManager::LevelSuccessful)
        .op("LevelFailed", &GameManager::LevelFailed)
        .op("Cloth", &GameManager::Cloth)
        .op("StartOk", &GameManager::StartOk)
        .op("LevelInfo", &GameManager::LevelInfo)
        .op("InfoOk", &GameManager::InfoOk)
        .op("PauseMenu", &GameManager::PauseMenu)
        .op("Resume", &GameManager::Resume)
        .op("Restart", &GameManager::Restart)
        .op("Home", &GameManager::Home)
        .op("NextLevel", &GameManager::NextLevel)
        .op("HomeSuccess", &GameManager::HomeSuccess)
        .op("rateUs", &GameManager::rateUs)
        .op("CutSceneManagement", &GameManager::CutSceneManagement)
        .op("PlayerUniform", &GameManager::PlayerUniform)
        .op("StartLevel", &GameManager::StartLevel)
        .op("LevelRequirement", &GameManager::LevelRequirement)
        .op("MapOff", &GameManager::MapOff)
        .op("promoAd", &GameManager::promoAd);
}

// Components such as CatchInRange and RaceFinish call this when they start and keep the result;
// FindFriends also allows for null.
GameManager* GameManager::in(const World& world) {
    return world.findOne<GameManager>(true);
}

// Read from the shared ID at each call and not kept here, so a changed selection shows at the next
// call.
int GameManager::selectedCharacter() {
    return InAppPurchase::ID;
}

// Null when the selected character has no entry in Player or its entry refers to no object, so
// callers have to check, as PlayerCar does.
GameObject* GameManager::selectedPlayer() const {
    const ObjectRef* p = entryAt(Player, selectedCharacter());
    return p ? p->get() : nullptr;
}

// This is the clock of the whole world, not of the controller: at 0, whatever moves by game time,
// such as RacerJump, stands still too.
void GameManager::setTimeScale(float scale) {
    world().time().scale = scale;
}

// ---- level start --------------------------------------------------------------------------------

void GameManager::started() {
    // Reloading the scene brings a new controller, which takes the next number; FindFriends
    // compares it with the one it counted for to know when its finds are out of date.
    attempt_ = ++attempts_;
    // A paused or ended level may have left another scale behind, and it would carry over into
    // this one.
    setTimeScale(1);
    end_.readBalance();
    ControlNumber = prefs().getInt(keys::kControlNumber);
    invoke<&GameManager::MapOff>(kMapOffDelay);
    Level = prefs().getInt(keys::kLevel);
    // With no level to play, the rest of the start is skipped, so neither the start view nor the
    // level's setup runs in a scene that is about to be left.
    if (!hasLevel()) {
        start_.leaveForLevelSelection();
        return;
    }
    play_.fadeInStartView();
    Run = false;
    // Hidden before begin() and not after it, so that nothing begin() may show is hidden again.
    play_.hide();
    start_.begin();
}

// LevelRequirement does the same; both names are registered as operations, so a caller may use
// either.
void GameManager::LevelPositions() {
    start_.placePlayer();
}

void GameManager::LevelRequirement() {
    start_.placePlayer();
}

void GameManager::StartLevel() {
    start_.getFatherUp();
}

void GameManager::Cloth(int TextureValue) {
    start_.dress(TextureValue);
}

// Also runs by itself once per start, kMapOffDelay seconds after started() schedules it.
void GameManager::MapOff() {
    play_.mapOff();
}

// ---- instructions and popups --------------------------------------------------------------------

void GameManager::LevelInstructions() {
    play_.showInstructions();
}

// The step from reading to playing. The countdown is set going here and not in started(), so the
// time spent on the instructions is not taken from the level.
void GameManager::StartOk() {
    play_.closeInstructions();
    end_.startCountdown();
    play_.startPlaying();
    start_.enableConfirmed();
}

void GameManager::LevelInfo() {
    play_.openInfo();
}

void GameManager::InfoOk() {
    play_.closeInfo();
}

void GameManager::PauseMenu() {
    play_.pause();
}

void GameManager::Resume() {
    play_.resume();
}

// Writes nothing to the store, so the reloaded level reads the same number again in started(). The
// loading scene's DaySceneLoader sets the time scale back to 1 and loads the gameplay scene.
void GameManager::Restart() {
    world().loadScene(scenes::kLoading);
}

// Leaves without saving progress; HomeSuccess is the way to the menu that keeps a win.
void GameManager::Home() {
    world().loadScene(scenes::kMainMenu);
}

void GameManager::ButtonClick() {
    world().playSound(Click, kClickVolume);
}

// ---- the play interface -------------------------------------------------------------------------

void GameManager::GuiOff() {
    play_.hide();
}

void GameManager::GuiOn() {
    play_.show();
}

void GameManager::CharacterControls() {
    play_.onFoot();
}

void GameManager::CharacterControlsOff() {
    play_.onFootOff();
}

void GameManager::CarControls() {
    play_.driving();
}

// The car's camera takes over before the character is switched off, and the map is given the car
// to follow because the character no longer moves through the level.
void GameManager::PlayerCar() {
    cameras_.toCar();
    if (GameObject* p = selectedPlayer()) p->setActive(false);
    play_.mapFollows(Car.get());
}

void GameManager::ImageFade() {
    play_.fade();
}

// ---- the countdown and the end of a level -------------------------------------------------------

void GameManager::update() {
    play_.pauseOnRequest();
}

// Ticks after the frame's updates, so an outcome decided there, such as RaceFinish failing the
// level, comes before the countdown's own.
void GameManager::lateUpdate() {
    end_.tickCountdown();
}

// Same effect as LevelSuccessful, which FindFriends calls; both are registered, so a change to how
// a level is won belongs in end_, where it reaches both.
void GameManager::LevelComplete() {
    end_.succeed();
}

// The entry CatchInRange and RaceFinish use; LevelFailed leads to the same call.
void GameManager::failLevel() {
    end_.fail();
}

void GameManager::LevelSuccessful() {
    end_.succeed();
}

void GameManager::LevelFailed() {
    end_.fail();
}

void GameManager::promoAd() {
    end_.showPromotion();
}

// Progress is written before the scene change is asked for, so the level selector can already find
// the next level open.
void GameManager::NextLevel() {
    end_.saveProgress();
    world().loadScene(scenes::kLevelSelector);
    LevelsOpen = true;
}

// Saves like NextLevel but goes to the main menu and leaves LevelsOpen untouched.
void GameManager::HomeSuccess() {
    end_.saveProgress();
    world().loadScene(scenes::kMainMenu);
}

void GameManager::rateUs() {
    // The advertising manager lives from the main menu on; a level started on its own has none.
    if (AdManager::instance)
        AdManager::instance->RateUs();
    else
        openStorePageLink(AdIds::GAME_BUNDLE_ID());
}

// ---- hand-overs to behaviours above the controller, through the interfaces in hand_overs.h ---------
// Each does nothing until its behaviour is in the scene where the controller looks for it.

void GameManager::EyeBlinkCutScene(const std::string& statement, float time) {
    EyeCutScene->setActive(true);
    // At once, not when the blink's object comes alive next frame; the blink gives it back.
    if (EyeCutScene) play_.coverMap(true);
    GameObject* o = EyeCutScene.get();
    // Found through the EyeBlink interface, so the controller does not depend on the class that
    // plays the blink.
    if (EyeBlink* eye = o ? o->get<EyeBlink>() : nullptr) eye->blink(statement, time);
}

void GameManager::WatchVideo() {
    // The fd:: is needed because inside this class the plain name means this method, which hides
    // the component type. The component sits on the controller's own object, and without one the
    // request does nothing.
    if (auto* video = object().get<fd::WatchVideo>()) video->WatchVideoClicked();
}

void GameManager::CutSceneManagement() {
    if (auto* cutScenes = object().get<LevelCutScenes>()) cutScenes->playLevelCutScenes();
}

// The uniform is looked up on the References object, unlike the video and the cutscenes, which are
// looked up on the controller's own.
void GameManager::PlayerUniform() {
    GameObject* refs = References.get();
    LevelUniform* uniform = refs ? refs->get<LevelUniform>() : nullptr;
    if (!uniform) return;
    // The call is made on other levels too, with false: level 1 passes true, level 2 false.
    uniform->wearUniform(Level == 0 || Level == 1 || Level == 12);
}

}  // namespace fd
