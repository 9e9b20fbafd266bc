/*
 * Shows and hides what the player sees during a level: the play interface with its walking and
 * driving control sets, the popups, the fades and the minimap. hide() and show() are the pair the
 * other operations build on; popups share PopupCanvas, and most of those that stop play also set
 * the time scale to 0 and back to 1. The map has its own record of why it is away, so hiding the
 * interface and covering the map can overlap. Typing and fades run as routines on the controller,
 * so their callers return without waiting for them.
 */
#include "level_flow/play_interface.h"

#include <algorithm>
#include "level_flow/game_manager.h"
#include "level_flow/quest.h"

#include "platform/core/helpers.h"
#include "platform/runtime/services.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/minimap.h"
#include "story/typed_units.h"

namespace fd {

namespace {
constexpr float kInstructionDelay = 2.0f;
constexpr float kBeforeTyping = 1.0f;
constexpr float kTypingPace = 0.05f;
constexpr float kOkDelay = 0.4f;
constexpr float kFreezeDelay = 0.4f;
// 21 steps of 0.05 add up to 1.05, one step more than needed, so rounding in the sums cannot leave
// the image short of full or of clear.
constexpr int kFadeSteps = 21;
constexpr float kFadeStep = 0.05f;
constexpr float kFadeWait = 0.005f;
constexpr float kFadeHold = 1.0f;
constexpr float kViewStep = 0.01f;
constexpr float kViewWait = 0.0005f;
}  // namespace

// ---- the play interface and its control sets ------------------------------------------------------

void PlayInterface::hide() {
    setActiveAll(gm_.PlayModeGUI, false);
    takeControls();
    putMapAway(kHidden);
}

void PlayInterface::show() {
    setActiveAll(gm_.PlayModeGUI, true);
    giveControls();
    bringMapBack(kHidden);
}

void PlayInterface::onFoot() {
    // Back on foot after a drive: the driving buttons go and the run and jump buttons, which the
    // drive took away, come back, so the player has exactly the controls a walk started with.
    setActiveAll(gm_.CarGUI, false);
    setActiveAll(gm_.CharacterGUI, true);
    gm_.sprint->setActive(true);
    gm_.jump->setActive(true);
    giveControls();
    showStick(true);
    enableDashboard(false);
}

void PlayInterface::onFootOff() {
    setActiveAll(gm_.CharacterGUI, false);
    showStick(false);
}

void PlayInterface::driving() {
    setActiveAll(gm_.CarGUI, true);
    showStick(false);
    gm_.sprint->setActive(false);
    gm_.jump->setActive(false);
    enableDashboard(true);
    // Set here because the map otherwise keeps its earlier target; mapOff() points it back at the
    // selected character.
    mapFollows(gm_.Car.get());
}

void PlayInterface::takeControls() {
    gm_.Controls->setActive(false);
}

void PlayInterface::giveControls() {
    gm_.Controls->setActive(true);
}

void PlayInterface::showStick(bool on) {
    gm_.Joystick->setActive(on);
}

// A scene without a joystick counts as having it in hand; otherwise it must be showing and the
// eye-blink must not be.
bool PlayInterface::stickInHand() const {
    const GameObject* stick = gm_.Joystick.get();
    if (!stick) return true;
    const GameObject* blink = gm_.EyeCutScene.get();
    return stick->activeInHierarchy() && !(blink && blink->activeInHierarchy());
}

void PlayInterface::enableDashboard(bool on) {
    gm_.CarDashboard->setEnabled(on);
}

void PlayInterface::showCarInButton(bool on) {
    gm_.CarInButton->setActive(on);
}

// ---- popups ---------------------------------------------------------------------------------------

void PlayInterface::showInstructions() {
    gm_.startRoutine(instructions());
}

// Types the level's statement one unit at a time with a click for each, then offers OK and freezes
// the game. A statement of 40 units takes 2 + 1 + 40 * 0.05 + 0.4 + 0.4 = 5.8 seconds of waits up
// to the freeze.
Routine PlayInterface::instructions() {
    GameManager& gm = gm_;
    co_await fd::seconds(kInstructionDelay);
    gm.Instruction->setActive(true);
    gm.StatementText->text.clear();
    std::string statement;
    if (auto* quest = gm.object().get<Quest>())
        if (const std::string* s = entryAt(quest->LevelStatements, gm.Level)) statement = *s;
    co_await fd::seconds(kBeforeTyping);
    for (const std::string& unit : typedUnits(statement)) {
        gm.StatementText->text += unit;
        gm.ButtonClick();
        co_await fd::seconds(kTypingPace);
    }
    co_await fd::seconds(kOkDelay);
    gm.OkButton->setActive(true);
    co_await fd::seconds(kFreezeDelay);
    // A player quick enough to press OK in the last moment has closed the popup already: freezing
    // now would stop a game nobody can unfreeze.
    if (gm.Instruction->activeInHierarchy()) gm.setTimeScale(0);
}

void PlayInterface::closeInstructions() {
    gm_.setTimeScale(1);
    gm_.Instruction->setActive(false);
    gm_.PopupCanvas->setActive(false);
}

void PlayInterface::startPlaying() {
    // Switched on directly because show() restores the map only if it was on when it was put away.
    gm_.Map->setActive(true);
    show();
    onFoot();
}

void PlayInterface::openInfo() {
    // The info popup repeats what the instructions have typed so far, so it depends on that text
    // staying in StatementText.
    gm_.InfoText->text = gm_.StatementText->text;
    openPopup(gm_.Info);
    gm_.setTimeScale(0);
    hide();
}

void PlayInterface::closeInfo() {
    closePopup(gm_.Info);
    gm_.setTimeScale(1);
    show();
}

void PlayInterface::pause() {
    // Read before hide(), after which it would be false. A pause taken from a view with the
    // interface already hidden must not bring the interface up on resume.
    pauseTookInterface_ = interfaceUp();
    hide();
    openPopup(gm_.Pause);
    gm_.setTimeScale(0);
    AudioService::of(gm_.world()).mixer().setMusicPaused(true);
}

void PlayInterface::resume() {
    if (pauseTookInterface_) show();
    closePopup(gm_.Pause);
    gm_.setTimeScale(1);
    AudioService::of(gm_.world()).mixer().setMusicPaused(false);
}

// Whether a pause may open: the countdown is started, time is running, no popup is up, and either
// the interface or a view's own pause button is showing.
bool PlayInterface::playing() const {
    if (!gm_.timerStart || gm_.world().time().scale == 0 || gm_.PopupCanvas->activeInHierarchy())
        return false;
    const GameObject* viewPause = viewPause_.get();
    return interfaceUp() || (viewPause && viewPause->activeInHierarchy());
}

bool PlayInterface::interfaceUp() const {
    return std::any_of(gm_.PlayModeGUI.begin(), gm_.PlayModeGUI.end(),
                       [](const ObjectRef& part) { return part && part->activeInHierarchy(); });
}

void PlayInterface::offerPause(GameObject* button) {
    // Only one view's button is offered at a time, so the old one goes off first; a null button
    // just withdraws it.
    if (GameObject* old = viewPause_.get()) old->setActive(false);
    viewPause_ = button;
    if (button) button->setActive(true);
}

void PlayInterface::pauseOnRequest() {
    const bool away = input().windowLeft() && settings().pauseWhenAway;
    // The else matters: pause() puts the Pause panel up, and a separate test would let the same
    // Escape press close it again. Leaving the window can only pause, not resume.
    if (playing() && (away || input().keyDown(Key::Escape)))
        pause();
    else if (gm_.Pause->activeInHierarchy() && input().keyDown(Key::Escape))
        resume();
}

void PlayInterface::openPopup(const ObjectRef& panel) {
    gm_.PopupCanvas->setActive(true);
    panel->setActive(true);
}

void PlayInterface::closePopup(const ObjectRef& panel) {
    // The shared canvas goes off together with the panel, whereas swapPopup() leaves it on so that
    // one panel can replace another.
    hidePopups();
    panel->setActive(false);
}

void PlayInterface::swapPopup(const ObjectRef& from, const ObjectRef& to) {
    from->setActive(false);
    to->setActive(true);
}

void PlayInterface::hidePopups() {
    gm_.PopupCanvas->setActive(false);
}

void PlayInterface::openTutorial() {
    if (GameObject* o = gm_.PopupCanvas.get()) o->setActive(true);
    if (GameObject* o = gm_.TutorialPanel.get()) o->setActive(true);
}

void PlayInterface::hideTutorial() {
    if (GameObject* o = gm_.TutorialPanel.get()) o->setActive(false);
}

// ---- screen transitions ---------------------------------------------------------------------------

void PlayInterface::fadeInStartView() {
    gm_.StartView->alpha = 1;
    if (GameObject* o = gm_.StartView.object()) o->setActive(true);
    gm_.startRoutine(startView());
}

Routine PlayInterface::startView() {
    GameManager& gm = gm_;
    // Steps of 0.01 from 1 make about 100 rounds; testing alpha instead of counting lets a
    // rounding remainder simply cost one more round.
    while (gm.StartView->alpha > 0) {
        gm.StartView->alpha -= kViewStep;
        co_await fd::seconds(kViewWait);
    }
    if (GameObject* o = gm.StartView.object()) o->setActive(false);
}

void PlayInterface::fade() {
    gm_.startRoutine(fading());
}

Routine PlayInterface::fading() {
    GameManager& gm = gm_;
    if (GameObject* o = gm.f_Image.object()) o->setActive(true);
    gm.f_Image->alpha = 0;
    for (int i = 0; i < kFadeSteps; ++i) {
        gm.f_Image->alpha += kFadeStep;
        co_await fd::seconds(kFadeWait);
    }
    co_await fd::seconds(kFadeHold);
    // The image stays on through the hold and into the second routine, which starts from exactly 1
    // and switches it off at the end.
    gm.startRoutine(unFading());
}

Routine PlayInterface::unFading() {
    GameManager& gm = gm_;
    gm.f_Image->alpha = 1;
    for (int i = 0; i < kFadeSteps; ++i) {
        gm.f_Image->alpha -= kFadeStep;
        co_await fd::seconds(kFadeWait);
    }
    if (GameObject* o = gm.f_Image.object()) o->setActive(false);
}

// ---- the minimap ----------------------------------------------------------------------------------

void PlayInterface::mapOff() {
    // Forgets every reason the map was away, so a later show() or uncovering finds nothing to
    // restore and the map stays off.
    mapAway_ = 0;
    mapWasOn_ = false;
    gm_.Map->setActive(false);
    mapFollows(gm_.selectedPlayer());
}

void PlayInterface::coverMap(bool covered) {
    if (covered)
        putMapAway(kCovered);
    else
        bringMapBack(kCovered);
}

void PlayInterface::putMapAway(int why) {
    GameObject* map = gm_.Map.get();
    if (!map) return;
    // Whether the map was on is noted only for the first reason. For a map that is on, hide()
    // notes true; coverMap(true) then adds its own bit without reading the state, which is already
    // off.
    if (mapAway_ == 0) mapWasOn_ = map->activeSelf();
    mapAway_ |= why;
    map->setActive(false);
}

void PlayInterface::bringMapBack(int why) {
    // A reason that was not recorded changes nothing, so an unmatched show() cannot switch on a
    // map that was off.
    if (!(mapAway_ & why)) return;
    mapAway_ &= ~why;
    // Each reason clears only its own bit: if the map is hidden and covered, show() leaves it off
    // and coverMap(false) then brings it back.
    if (mapAway_ == 0 && mapWasOn_) gm_.Map->setActive(true);
}

void PlayInterface::mapFollows(GameObject* target) {
    // Remembered even when no minimap is found, so mapTarget() still answers. The Minimap on the
    // Map object comes first, and the world is searched only without one.
    mapTarget_ = target;
    GameObject* map = gm_.Map.get();
    Minimap* overlay = map ? map->get<Minimap>() : nullptr;
    if (!overlay) overlay = gm_.world().findOne<Minimap>(true);
    if (overlay) overlay->follow(target);
}

}  // namespace fd
