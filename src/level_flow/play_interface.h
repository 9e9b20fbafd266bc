#pragma once
// What the player sees and touches while a level plays: the play interface and its control sets
// (on foot, driving), the instruction popup the level opens with, the information and pause
// popups, the fade to black and back, the start view fading in, and what the minimap follows. A
// plain part of the level controller, which owns it; the scene objects stay the controller's
// fields, and other behaviours switch them through here.
#include "platform/core/refs.h"
#include "platform/core/routine.h"

namespace fd {

class GameManager;
class GameObject;

class PlayInterface {
public:
    explicit PlayInterface(GameManager& gm) : gm_(gm) {}

    // ---- the play interface and its control sets (GuiOff() ... CarControls()) ----
    void hide();
    void show();
    void onFoot();
    void onFootOff();
    void driving();
    // The on-screen controls away, the rest of the interface as it is (a seat, the car's entry).
    void takeControls();
    void giveControls();
    // The stick alone (a task that holds the character for a while).
    void showStick(bool on);
    // The stick is on screen for the player to use: switched on with the controls around it, and
    // no eye-blink closed over the screen. What the keys and pads standing in for it follow. A
    // level without a stick (a test's) always has it in hand.
    bool stickInHand() const;
    // The car's on-screen driving controls, as a whole.
    void enableDashboard(bool on);
    // The button that gets the player into the car, while the player stands at its door.
    void showCarInButton(bool on);

    // ---- popups ----
    // The level's instructions typed into their popup (LevelInstructions()), and their OK.
    void showInstructions();
    void closeInstructions();
    // After the instructions' OK: the minimap, the interface and the controls on foot.
    void startPlaying();
    void openInfo();
    void closeInfo();
    // The pause popup, with the game and the music held until it closes; closing it gives back
    // the play interface only if the pause took it (a view that hides it stays as it was).
    void pause();
    void resume();
    // A view that hides the play interface (the penalty game's) shows a pause button of its own
    // while it is up; null takes it away. Escape pauses there too.
    void offerPause(GameObject* button);
    // While the level is being played (countdown running, play interface up, no popup), Escape or
    // the window losing the focus (unless the settings say not to) pauses; Escape on the pause
    // popup resumes. Once a frame.
    void pauseOnRequest();
    bool playing() const;
    // A panel of the popup canvas over the game, and away again with the canvas.
    void openPopup(const ObjectRef& panel);
    void closePopup(const ObjectRef& panel);
    // One panel for another on the popup canvas, which stays.
    void swapPopup(const ObjectRef& from, const ObjectRef& to);
    // The popup canvas away, whatever panel it shows.
    void hidePopups();
    // The first-time tutorial panel over the game; hidden without closing the popup canvas.
    void openTutorial();
    void hideTutorial();

    // ---- screen transitions ----
    void fadeInStartView();
    void fade();

    // ---- the minimap ----
    // Off for the rest of the level.
    void mapOff();
    // Away while an eye-blink covers the screen (the play interface's hide() takes it too); back
    // when neither holds it, if it was showing.
    void coverMap(bool covered);
    // What the minimap overlay follows, and the one way to change it so the record and the
    // overlay agree.
    GameObject* mapTarget() const { return mapTarget_.get(); }
    void mapFollows(GameObject* target);

private:
    Routine startView();
    Routine instructions();
    Routine fading();
    Routine unFading();

    // Why the minimap is away for now (bits); it comes back when no reason is left.
    enum MapAway { kHidden = 1, kCovered = 2 };
    void putMapAway(int why);
    void bringMapBack(int why);

    bool interfaceUp() const;

    GameManager& gm_;
    ObjectRef mapTarget_;
    ObjectRef viewPause_;
    bool pauseTookInterface_ = false;
    int mapAway_ = 0;
    bool mapWasOn_ = false;
};

}  // namespace fd
