#pragma once
// The controller of the gameplay scene: one per scene. It starts the level named by the stored
// level index, types its instructions, runs its countdown, owns the play interface and the popups,
// and ends the level in success or failure. Every gameplay behaviour finds it when it starts and
// keeps it in a field named GM. It holds the scene's fields and operations; the logic lives in the
// four parts it owns (LevelStart, PlayInterface, LevelEnd, CameraSwitch).
//
// All fifteen levels live in the one scene; what makes a level is the data indexed by `Level`
// (zones, start poses, objects switched on, texts, rewards). The countdown, outfit and whether the
// instruction popup opens at once are fixed per level here (levelRules()).
#include <cstdint>
#include <string>
#include <vector>

#include "level_flow/camera_switch.h"
#include "level_flow/level_end.h"
#include "level_flow/level_start.h"
#include "level_flow/play_interface.h"
#include "platform/core/reflect.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace fd {

class GameManager final : public Behaviour {
public:
    static constexpr int kLevelCount = 15;
    static constexpr int kLastLevel = kLevelCount - 1;

    struct PlayerClothes {
        ObjectRef Player;              // carries the character's Figure
        std::vector<std::string> mat;  // material per outfit number 0, 1, 2
        static void describe(Schema<PlayerClothes>& s) {
            s.field("Player", &PlayerClothes::Player).field("mat", &PlayerClothes::mat);
        }
    };
    struct Enables {
        std::vector<ObjectRef> Enable;
        static void describe(Schema<Enables>& s) { s.field("Enable", &Enables::Enable); }
    };
    struct StartOkEnables {
        std::vector<ObjectRef> StartOkEnable;
        static void describe(Schema<StartOkEnables>& s) {
            s.field("StartOkEnable", &StartOkEnables::StartOkEnable);
        }
    };

    // What the controller itself fixes for each level.
    struct LevelRule {
        bool instructionsAtStart = false;  // levels 0..3 open with a cutscene that starts them
        float countdown = 0;
        int outfit = 0;
    };
    static const LevelRule& levelRules(int level);

    // ---- scene data, in the order the scene file lists it ----
    std::vector<PlayerClothes> PC;
    std::vector<StartOkEnables> StEnable;
    std::vector<Enables> EnableObjects;
    ObjectRef Controls;
    ObjectRef References;
    std::vector<ObjectRef> levelPosition;
    std::vector<ObjectRef> LevelZones;
    ObjectRef MainCamera;
    ObjectRef Car;
    ObjectRef SuccessFailCam;
    ObjectRef TutorialPanel;
    std::vector<ObjectRef> Player;
    ObjectRef CarCamera;
    int Level = 0;
    int ControlNumber = 0;
    ObjectRef PlayerControl;
    std::string Click = "click";
    float timer = 0;
    float minutes = 0;
    float seconds = 0;
    ObjectRef Joystick;
    std::vector<ObjectRef> PlayModeGUI;
    std::vector<ObjectRef> CarGUI;
    std::vector<ObjectRef> CharacterGUI;
    Ref<CanvasGroup> f_Image;
    ObjectRef CarInButton;
    Ref<CanvasGroup> StartView;
    Ref<Text> StatementText;
    ObjectRef OkButton;
    // The car's on-screen driving controls (CarDashboard), switched on and off as a whole.
    Ref<Behaviour> CarDashboard;
    ObjectRef Map;
    Ref<Text> InfoText;
    Ref<Text> WinEndText;
    Ref<Text> TimerText;
    ObjectRef EyeCutScene;
    ObjectRef KickControls;
    ObjectRef LevelNineRace;
    ObjectRef sprint;
    ObjectRef jump;
    ObjectRef WinText;
    ObjectRef RateBtnInWin;
    Ref<Text> ScoreText;
    std::vector<int> levelScore;
    int TotalScore = 0;
    ObjectRef PopupCanvas;
    ObjectRef Instruction;
    ObjectRef Win;
    ObjectRef Loose;
    // The fail popup's message: it says so when the countdown ran out.
    Ref<Text> LooseText;
    ObjectRef Pause;
    ObjectRef Info;
    ObjectRef WinEnd;
    ObjectRef Setting;
    ObjectRef ControlsTutorial;
    ObjectRef Father;
    ObjectRef Mother;
    ObjectRef Son;
    ObjectRef Daughter;
    bool timerStart = false;
    ObjectRef promo1;
    ObjectRef promo2;
    ObjectRef promo3;
    ObjectRef promo4;

    // Kept for the run, shared by every controller.
    static inline bool Run = false;
    static inline bool LevelsOpen = false;

    static void describe(Schema<GameManager>& s);

    // The scene's level controller, its object active or not; null outside the gameplay scene. How
    // every other behaviour finds its GM.
    static GameManager* in(const World& world);

    // The playable character chosen in the shop, kept for the run.
    static int selectedCharacter();
    GameObject* selectedPlayer() const;

    // The parts the controller's logic lives in; other behaviours switch its scene objects through
    // them instead of reaching into its fields.
    LevelStart& levelStart() { return start_; }
    PlayInterface& playInterface() { return play_; }
    LevelEnd& levelEnd() { return end_; }
    CameraSwitch& cameras() { return cameras_; }

    // ---- called from other behaviours ----
    void GuiOff();
    void GuiOn();
    void CharacterControls();
    void CharacterControlsOff();
    void CarControls();
    void PlayerCar();
    void ImageFade();
    void LevelInstructions();
    void LevelPositions();
    void EyeBlinkCutScene(const std::string& statement, float time);
    void WatchVideo();
    void ButtonClick();
    void LevelComplete();
    void failLevel();
    void LevelSuccessful();
    void LevelFailed();
    void Cloth(int TextureValue);
    void addToBalance(std::int64_t delta) { end_.addToBalance(delta); }

    // ---- bound to buttons and animation events ----
    void StartOk();
    void LevelInfo();
    void InfoOk();
    void PauseMenu();
    void Resume();
    void Restart();
    void Home();
    void NextLevel();
    void HomeSuccess();
    void rateUs();
    void CutSceneManagement();
    void PlayerUniform();
    void StartLevel();
    void LevelRequirement();
    void MapOff();
    void promoAd();

    bool levelEnded() const { return end_.ended(); }
    // This attempt's number among the run's level attempts (every start of a controller is one),
    // 0 before the controller has started: what a tally kept for one attempt is keyed by.
    std::uint64_t attempt() const { return attempt_; }
    int outfit() const { return start_.outfit(); }
    GameObject* mapTarget() const { return play_.mapTarget(); }
    void mapFollows(GameObject* target) { play_.mapFollows(target); }

    // Whether `Level` is one of the fifteen.
    bool hasLevel() const { return Level >= 0 && Level < kLevelCount; }
    // The game's time scale: the popups freeze the level, their buttons let it run again.
    void setTimeScale(float scale);

    void started() override;
    void update() override;
    void lateUpdate() override;

private:
    LevelStart start_{*this};
    PlayInterface play_{*this};
    LevelEnd end_{*this};
    CameraSwitch cameras_{*this};

    static inline std::uint64_t attempts_ = 0;
    std::uint64_t attempt_ = 0;
};

}  // namespace fd
