#include "level_flow/game_manager.h"

#include <array>
#include <cmath>

#include "economy/ad_ids.h"
#include "economy/ad_manager.h"
#include "economy/in_app_purchase.h"
#include "economy/store_links.h"
#include "economy/watch_video.h"
#include "level_flow/cl_progress.h"
#include "level_flow/coin_math.h"
#include "level_flow/countdown_text.h"
#include "level_flow/hand_overs.h"
#include "level_flow/prefs_keys.h"
#include "level_flow/quest.h"
#include "level_flow/side_players.h"
#include "level_flow/win_statement.h"
#include "platform/core/helpers.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "platform/ui/minimap.h"
#include "platform/visual/figure.h"
#include "story/t_text.h"
#include "story/typed_units.h"

namespace fd {

namespace {

constexpr float kInstructionDelay = 2.0f;
constexpr float kBeforeTyping = 1.0f;
constexpr float kTypingPace = 0.05f;
constexpr float kOkDelay = 0.4f;
constexpr float kFreezeDelay = 0.4f;
constexpr float kClickVolume = 0.6f;
constexpr float kEndPopupDelay = 2.0f;
constexpr int kFadeSteps = 21;
constexpr float kFadeStep = 0.05f;
constexpr float kFadeWait = 0.005f;
constexpr float kFadeHold = 1.0f;
constexpr float kViewStep = 0.01f;
constexpr float kViewWait = 0.0005f;
constexpr float kMapOffDelay = 0.1f;
// Levels whose win keeps the current camera, and whose failure does.
constexpr int kWinKeepsCamera = 13;
constexpr int kFailKeepsCamera = 2;
constexpr int kRateButtonLevel = 2;

template <class T>
const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

void setIfSet(const ObjectRef& r, bool active) {
    if (GameObject* o = r.get()) o->setActive(active);
}

}  // namespace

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

GameManager* GameManager::in(const World& world) {
    return world.findOne<GameManager>(true);
}

int GameManager::selectedCharacter() {
    return InAppPurchase::ID;
}

GameObject* GameManager::selectedPlayer() const {
    const ObjectRef* p = at(Player, selectedCharacter());
    return p ? p->get() : nullptr;
}

void GameManager::setTimeScale(float scale) {
    world().time().scale = scale;
}

// ---- level start --------------------------------------------------------------------------------

void GameManager::started() {
    setTimeScale(1);
    TotalScore = prefs().getInt(keys::kTotalScore);
    ScoreText->text = std::to_string(TotalScore);
    ControlNumber = prefs().getInt(keys::kControlNumber);
    invoke("MapOff", kMapOffDelay);
    Level = prefs().getInt(keys::kLevel);
    if (!validLevel()) {
        leaveForLevelSelection();
        return;
    }
    LetsView();
    Run = false;
    GuiOff();
    for (size_t i = 0; i < LevelZones.size(); ++i) setIfSet(LevelZones[i], static_cast<int>(i) == Level);
    if (const Enables* e = at(EnableObjects, Level)) setActiveAll(e->Enable, true);
    // The follow camera of the player on foot takes its target from Player itself when it starts.

    const LevelRule& rule = levelRules(Level);
    if (rule.instructionsAtStart) LevelInstructions();
    // Level 2 dresses the character before placing it.
    if (Level == 2) Cloth(rule.outfit);
    LevelPositions();
    timer = rule.countdown;
    if (Level != 2) Cloth(rule.outfit);
}

void GameManager::leaveForLevelSelection() {
    // A stored level outside the fifteen (15 after the last win, or a damaged file) has nothing to
    // play: the player picks one instead.
    const char* target = world().scenes().has("LevelSelector") ? "LevelSelector" : "MainMenu";
    log::warning("Day_Scene: no level " + std::to_string(Level) + " to play, going to " + target);
    cancelInvoke("MapOff");
    world().loadScene(target);
}

void GameManager::LetsView() {
    StartView->alpha = 1;
    if (GameObject* o = StartView.object()) o->setActive(true);
    startRoutine(ViewRoutine());
}

Routine GameManager::ViewRoutine() {
    while (StartView->alpha > 0) {
        StartView->alpha -= kViewStep;
        co_await fd::seconds(kViewWait);
    }
    if (GameObject* o = StartView.object()) o->setActive(false);
}

void GameManager::MapOff() {
    Map->setActive(false);
    mapFollows(selectedPlayer());
}

void GameManager::mapFollows(GameObject* target) {
    mapTarget_ = target;
    GameObject* map = Map.get();
    Minimap* overlay = map ? map->get<Minimap>() : nullptr;
    if (!overlay) overlay = world().findOne<Minimap>(true);
    if (overlay) overlay->follow(target);
}

// ---- instructions -------------------------------------------------------------------------------

void GameManager::LevelInstructions() {
    startRoutine(Instructions());
}

Routine GameManager::Instructions() {
    co_await fd::seconds(kInstructionDelay);
    Instruction->setActive(true);
    StatementText->text.clear();
    std::string statement;
    if (auto* quest = object().get<Quest>())
        if (const std::string* s = at(quest->LevelStatements, Level)) statement = *s;
    co_await fd::seconds(kBeforeTyping);
    for (const std::string& unit : typedUnits(statement)) {
        StatementText->text += unit;
        ButtonClick();
        co_await fd::seconds(kTypingPace);
    }
    co_await fd::seconds(kOkDelay);
    OkButton->setActive(true);
    co_await fd::seconds(kFreezeDelay);
    // A player quick enough to press OK in the last moment has closed the popup already: freezing
    // now would stop a game nobody can unfreeze.
    if (Instruction->activeInHierarchy()) setTimeScale(0);
}

void GameManager::StartOk() {
    setTimeScale(1);
    Instruction->setActive(false);
    PopupCanvas->setActive(false);
    timerStart = true;
    Map->setActive(true);
    GuiOn();
    CharacterControls();
    if (const StartOkEnables* e = at(StEnable, Level)) setActiveAll(e->StartOkEnable, true);
}

// ---- interface ----------------------------------------------------------------------------------

void GameManager::GuiOff() {
    setActiveAll(PlayModeGUI, false);
    Controls->setActive(false);
}

void GameManager::GuiOn() {
    setActiveAll(PlayModeGUI, true);
    Controls->setActive(true);
}

void GameManager::CharacterControls() {
    setActiveAll(CharacterGUI, true);
    Controls->setActive(true);
    Joystick->setActive(true);
    CarDashboard->setEnabled(false);
}

void GameManager::CharacterControlsOff() {
    setActiveAll(CharacterGUI, false);
    Joystick->setActive(false);
}

void GameManager::CarControls() {
    setActiveAll(CarGUI, true);
    Joystick->setActive(false);
    sprint->setActive(false);
    jump->setActive(false);
    CarDashboard->setEnabled(true);
    mapFollows(Car.get());
}

void GameManager::PlayerCar() {
    CarCamera->setActive(true);
    MainCamera->setActive(false);
    if (GameObject* p = selectedPlayer()) p->setActive(false);
    mapFollows(Car.get());
}

void GameManager::LevelPositions() {
    GameObject* player = selectedPlayer();
    if (!player) return;
    player->setActive(true);
    if (const ObjectRef* pose = at(levelPosition, Level); pose && pose->get()) {
        player->setPosition((*pose)->position());
        player->setRotation((*pose)->rotation());
    }
}

void GameManager::LevelRequirement() {
    LevelPositions();
}

void GameManager::Cloth(int TextureValue) {
    const PlayerClothes* pc = at(PC, selectedCharacter());
    if (!pc) return;
    const std::string* material = at(pc->mat, TextureValue);
    GameObject* mesh = pc->Player.get();
    if (!material || !mesh) return;
    outfit_ = TextureValue;
    for (Figure* figure : mesh->getAll<Figure>()) figure->material = *material;
}

void GameManager::ButtonClick() {
    world().playSound(Click, kClickVolume);
}

// ---- popups -------------------------------------------------------------------------------------

void GameManager::LevelInfo() {
    InfoText->text = StatementText->text;
    PopupCanvas->setActive(true);
    Info->setActive(true);
    setTimeScale(0);
    GuiOff();
}

void GameManager::InfoOk() {
    PopupCanvas->setActive(false);
    Info->setActive(false);
    setTimeScale(1);
    GuiOn();
}

void GameManager::PauseMenu() {
    GuiOff();
    PopupCanvas->setActive(true);
    Pause->setActive(true);
    setTimeScale(0);
}

void GameManager::Resume() {
    GuiOn();
    PopupCanvas->setActive(false);
    Pause->setActive(false);
    setTimeScale(1);
}

void GameManager::Restart() {
    world().loadScene("Loading");
}

void GameManager::Home() {
    world().loadScene("MainMenu");
}

// ---- fade-out-and-in ----------------------------------------------------------------------------

void GameManager::ImageFade() {
    startRoutine(fading());
}

Routine GameManager::fading() {
    if (GameObject* o = f_Image.object()) o->setActive(true);
    f_Image->alpha = 0;
    for (int i = 0; i < kFadeSteps; ++i) {
        f_Image->alpha += kFadeStep;
        co_await fd::seconds(kFadeWait);
    }
    co_await fd::seconds(kFadeHold);
    startRoutine(unFading());
}

Routine GameManager::unFading() {
    f_Image->alpha = 1;
    for (int i = 0; i < kFadeSteps; ++i) {
        f_Image->alpha -= kFadeStep;
        co_await fd::seconds(kFadeWait);
    }
    if (GameObject* o = f_Image.object()) o->setActive(false);
}

// ---- countdown ----------------------------------------------------------------------------------

void GameManager::lateUpdate() {
    if (timerStart && timer > 0) timer -= world().time().deltaTime;
    CountdownParts parts = countdownParts(timer);
    minutes = parts.minutes;
    seconds = parts.seconds;
    TimerText->text = countdownText(parts);
    if (timerStart && timer <= 0) LevelFailed();
}

// ---- balance ------------------------------------------------------------------------------------

void GameManager::addToBalance(std::int64_t delta) {
    TotalScore = saturatingAdd(TotalScore, delta);
    prefs().setInt(keys::kTotalScore, TotalScore);
    if (GameObject* label = ScoreText.object(); label && label->activeInHierarchy())
        ScoreText->text = std::to_string(TotalScore);
}

// ---- the end of a level -------------------------------------------------------------------------

void GameManager::LevelComplete() {
    LevelSuccessful();
}

void GameManager::failLevel() {
    LevelFailed();
}

void GameManager::LevelSuccessful() {
    // A level ends once: a second finish, or a failure after the win, changes nothing.
    if (ended_ != End::None || !validLevel()) return;
    ended_ = End::Success;
    startRoutine(successSequence());
}

void GameManager::LevelFailed() {
    if (ended_ != End::None || !validLevel()) return;
    ended_ = End::Failure;
    startRoutine(failureSequence());
}

Routine GameManager::successSequence() {
    GuiOff();
    // The label is left alone: the play interface is hidden from here on.
    if (const int* reward = at(levelScore, Level)) TotalScore = saturatingAdd(TotalScore, *reward);
    prefs().setInt(keys::kTotalScore, TotalScore);
    setActiveAll(CharacterGUI, false);
    Map->setActive(false);
    timerStart = false;
    if (Level != kWinKeepsCamera) {
        SuccessFailCam->setActive(true);
        MainCamera->setActive(false);
    }
    CarCamera->setActive(false);
    co_await fd::seconds(kEndPopupDelay);
    promoAd();
    if (auto* statements = object().get<WinStatement>())
        if (auto* typed = WinText ? WinText->get<T_Text>() : nullptr)
            if (const std::string* s = at(statements->LevelWinStatements, Level)) typed->Statement = *s;
    PopupCanvas->setActive(true);
    if (Level != kLastLevel) {
        Win->setActive(true);
        co_await fd::seconds(2);
        WinText->setActive(true);
        co_await fd::seconds(3);
        if (Level == kRateButtonLevel) RateBtnInWin->setActive(true);
        setTimeScale(0);
    } else {
        WinEnd->setActive(true);
        co_await fd::seconds(1);
        if (GameObject* o = WinEndText.object()) o->setActive(true);
        co_await fd::seconds(4);
        setTimeScale(0);
    }
}

Routine GameManager::failureSequence() {
    if (Level != kFailKeepsCamera) {
        SuccessFailCam->setActive(true);
        MainCamera->setActive(false);
    }
    setActiveAll(CharacterGUI, false);
    GuiOff();
    timerStart = false;
    co_await fd::seconds(kEndPopupDelay);
    PopupCanvas->setActive(true);
    Loose->setActive(true);
    setTimeScale(0);
}

void GameManager::promoAd() {
    const ObjectRef* panels[] = {&promo1, &promo2, &promo3, &promo4};
    setIfSet(*panels[((Level % 4) + 4) % 4], true);
}

void GameManager::NextLevel() {
    if (auto* progress = object().get<CLProgress>()) progress->UpdateLevel(keys::kLevel, Level);
    world().loadScene("LevelSelector");
    LevelsOpen = true;
}

void GameManager::HomeSuccess() {
    if (auto* progress = object().get<CLProgress>()) progress->UpdateLevel(keys::kLevel, Level);
    world().loadScene("MainMenu");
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
    GameObject* o = EyeCutScene.get();
    if (EyeBlink* eye = o ? o->get<EyeBlink>() : nullptr) eye->blink(statement, time);
}

void GameManager::WatchVideo() {
    if (auto* video = object().get<fd::WatchVideo>()) video->WatchVideoClicked();
}

void GameManager::CutSceneManagement() {
    if (auto* cutScenes = object().get<LevelCutScenes>()) cutScenes->playLevelCutScenes();
}

void GameManager::PlayerUniform() {
    GameObject* refs = References.get();
    LevelUniform* uniform = refs ? refs->get<LevelUniform>() : nullptr;
    if (!uniform) return;
    uniform->wearUniform(Level == 0 || Level == 1 || Level == 12);
}

void GameManager::StartLevel() {
    if (Level != 0) return;
    Father->setActive(true);
    GameObject* refs = References.get();
    if (SidePlayers* side = refs ? refs->get<SidePlayers>() : nullptr)
        if (GameObject* bed = side->BedFather.get()) bed->setActive(false);
    if (const ObjectRef* pose = at(levelPosition, 0); pose && pose->get()) {
        Father->setPosition((*pose)->position());
        Father->setRotation((*pose)->rotation());
    }
}

}  // namespace fd
