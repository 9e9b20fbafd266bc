/*
 * Runs the level panel from stored progress. started() reads that progress and sets each button's
 * picture; LevelSelecter() then accepts or refuses a choice, keeps it in tempId and starts the
 * routine that types its description. LevelSelect() checks the same choice again and loads the
 * next scene. Both share one refusal path, whose note hides itself after a wait.
 */
#include "menus/cl_manager.h"

#include <algorithm>

#include "level_flow/scene_names.h"
#include "platform/anim/animator.h"
#include "platform/core/helpers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "story/text_repeat_text.h"

namespace fd {

namespace {
constexpr const char* kSavedLevelKey = "SavedLevel";
constexpr const char* kFadeState = "BtnFade 0";
constexpr float kBoxDelay = 1.0f;
constexpr float kContinueDelay = 1.0f;

}  // namespace

void CLManager::describe(Schema<CLManager>& s) {
    s.field("levelID", &CLManager::levelID)
        .field("tempId", &CLManager::tempId)
        .field("levelKey", &CLManager::levelKey)
        .field("levelIcons", &CLManager::levelIcons)
        .field("lockImage", &CLManager::lockImage)
        .field("instructions", &CLManager::instructions)
        .field("Statement", &CLManager::Statement)
        .field("LevelPanel", &CLManager::LevelPanel)
        .field("LevelButtonPanel", &CLManager::LevelButtonPanel)
        .field("clicksound", &CLManager::clicksound)
        .field("LevelButtons", &CLManager::LevelButtons)
        .field("InstructionBox", &CLManager::InstructionBox)
        .field("ContineButton", &CLManager::ContineButton)
        .field("LockedNote", &CLManager::LockedNote)
        .field("LockedText", &CLManager::LockedText)
        .op("LevelSelecter", &CLManager::LevelSelecter)
        .op("LevelSelect", &CLManager::LevelSelect)
        .op("back", &CLManager::back)
        .op("reset", &CLManager::reset)
        .op("TextOn", &CLManager::TextOn)
        .op("AnimOff", &CLManager::AnimOff)
        .op("ButtonClick", &CLManager::ButtonClick);
}

int CLManager::savedLevel() {
    return prefs().getInt(kSavedLevelKey);
}

void CLManager::started() {
    world().time().scale = 1;
    levelID = savedLevel();
    // The grid's welcome animation plays until the first level is won.
    if (levelID == 0)
        if (GameObject* grid = LevelButtonPanel.get())
            if (auto* anim = grid->get<Animator>()) anim->setEnabled(true);
    // Keys and pads start on the furthest day open: where a returning player goes on.
    if (!LevelButtons.empty())
        if (GameObject* furthest =
                LevelButtons[std::min(static_cast<size_t>(std::max(levelID, 0)), LevelButtons.size() - 1)]
                    .get())
            if (auto* press = furthest->get<Button>()) press->focusFirst = true;
    // With levelID 2, buttons 0 to 2 take their levelIcons entry and button 3 onwards its
    // lockImage entry. A button without an image, or without an entry in the list, keeps the
    // picture it has.
    for (int i = 0; i < static_cast<int>(LevelButtons.size()); ++i) {
        GameObject* button = LevelButtons[static_cast<size_t>(i)].get();
        Image* picture = button ? button->get<Image>() : nullptr;
        if (!picture) continue;
        const std::string* sprite = i <= levelID ? entryAt(levelIcons, i) : entryAt(lockImage, i);
        if (sprite) picture->sprite = *sprite;
    }
}

void CLManager::update() {
    // On the press, not while held: a press lasts several frames, and the shop and the main menu
    // behind this scene read the same key, so a held key would run through both to the exit popup.
    if (input().keyDown(Key::Escape)) world().loadScene(scenes::kShop);
}

void CLManager::ButtonClick() {
    world().playSound(clicksound, kClickVolume);
}

// A level equal to the saved progress is open; only a higher one is refused. A refused tap returns
// before tempId changes, so the earlier choice still stands for LevelSelect().
void CLManager::LevelSelecter(int level) {
    ButtonClick();
    if (savedLevel() < level) {
        refuseLocked(level);
        return;
    }
    prefs().setInt(levelKey, level);
    tempId = level;
    startRoutine(YeiLevel());
}

Routine CLManager::YeiLevel() {
    instructions->text.clear();
    InstructionBox->setActive(true);
    GameObject* label = instructions.object();
    // A hidden label means the box is only now opening, so the text waits a second; with the label
    // already showing, a new choice is typed at once.
    if (!label || !label->activeSelf()) co_await seconds(kBoxDelay);
    // Looked up again because the object may have gone during the wait.
    label = instructions.object();
    if (label) {
        // Off and on again stops a typing still running for an earlier choice.
        label->setActive(false);
        label->setActive(true);
        if (auto* typer = label->get<TextRepeatText>()) {
            typer->Statement.clear();
            // tempId is read after the wait, so a second choice made meanwhile is the one typed. A
            // level without an entry types an empty text.
            const std::string* text = entryAt(Statement, tempId);
            typer->Statement = text ? *text : std::string();
            typer->funRecall();
        }
    }
    // Counted from the start of the typing, not its end, so continue can appear while a long text
    // is still being typed.
    co_await seconds(kContinueDelay);
    ContineButton->setActive(true);
}

// With progress 3, a tap on level 6 reads "Day 7 is locked. Finish day 4 first!".
void CLManager::refuseLocked(int level) {
    log::info("menus: Level is Locked");
    GameObject* note = LockedNote.get();
    if (!note) return;
    // Days count from 1 for the player; the first day not yet won opens the next one.
    if (Text* text = LockedText.get())
        text->text = "Day " + std::to_string(level + 1) + " is locked. Finish day " +
                     std::to_string(savedLevel() + 1) + " first!";
    note->setActive(true);
    startRoutine(hideLockedNote(++lockedNotes_));
}

Routine CLManager::hideLockedNote(int shown) {
    co_await seconds(kLockedNoteSeconds);
    // Each refusal takes a new number. If a second tap raises the count to 2, the first wait wakes
    // holding 1 and leaves the note to the second.
    if (shown != lockedNotes_) co_return;
    if (GameObject* note = LockedNote.get()) note->setActive(false);
}

// The argument is ignored: the level started is tempId, as LevelSelecter() left it.
void CLManager::LevelSelect(int /*selectedLevel*/) {
    ButtonClick();
    if (savedLevel() < tempId) {
        refuseLocked(tempId);
        return;
    }
    prefs().setInt(levelKey, tempId);
    world().loadScene(scenes::kLoading);
}

// Switching the label off also makes the next choice go through the opening delay in YeiLevel()
// again. The stored level key is left as it is.
void CLManager::back() {
    ButtonClick();
    LevelPanel->setActive(false);
    if (GameObject* label = instructions.object()) label->setActive(false);
    if (GameObject* grid = LevelButtonPanel.get())
        if (auto* anim = grid->get<Animator>()) anim->play(kFadeState);
}

// Empties the whole preferences store, so coins, the control scheme and shop ownership go along
// with the progress. Loading the scene again lets started() read progress as 0 and redraw the
// locks.
void CLManager::reset() {
    ButtonClick();
    prefs().deleteAll();
    world().loadScene(scenes::kLevelSelector);
}

void CLManager::TextOn() {
    if (GameObject* label = instructions.object()) label->setActive(true);
}

void CLManager::AnimOff() {
    if (GameObject* grid = LevelButtonPanel.get())
        if (auto* anim = grid->get<Animator>()) anim->setEnabled(false);
}

}  // namespace fd
