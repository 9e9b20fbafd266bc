/*
 * Runs the conversations of a level, addressed by GM->Level, TalkNumber and DialogNumber. Each
 * call of nextLine shows the current line, then goes to WorkingDialogues when more lines follow or
 * to DialoguesEnd when it is the last. state_ moves from Idle through Running to LastLine, and a
 * one-line talk skips Running. BoxOff closes the talk from LastLine only: it moves to the next
 * talk, gives the controls back and completes the level if a line allowed it.
 */
#include "talks/chat_box.h"

#include "characters/nav_mesh_test.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/runtime/services.h"

namespace fd {

namespace {

// Turns a character about its upright axis to face a point, whatever their heights.
void face(GameObject& who, const GameObject& what) {
    Vec3 target = what.position();
    target.y = who.position().y;
    // When both stand on the same spot there is no direction to look in.
    if (target != who.position()) who.lookAt(target);
}

// Null for a negative or too large index, so callers can chain lookups without checking sizes. The
// pointer leads into the list itself and holds only while the list is not resized.
template <class T>
const T* entry(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

std::string ChatBox::spoken(const std::string& chat) {
    // The cash machine's PIN is a setting: a line tells whatever the machine will accept.
    static constexpr std::string_view kPin = "{atmPin}";
    const std::string& pin = settings().atmPin;
    std::string out = chat;
    // The search goes on after the inserted text, so the replacement is not scanned again: a match
    // at 4 with a 4-character setting resumes at 8.
    for (size_t at = out.find(kPin); at != std::string::npos; at = out.find(kPin, at + pin.size()))
        out.replace(at, kPin.size(), pin);
    return out;
}

void ChatBox::describe(Schema<ChatBox>& s) {
    s.field("DialogBox", &ChatBox::DialogBox)
        .field("NextBtn", &ChatBox::NextBtn)
        .field("D_OffBtn", &ChatBox::D_OffBtn)
        .field("Dialogtext", &ChatBox::Dialogtext)
        .field("DialogPhoto", &ChatBox::DialogPhoto)
        .field("GM", &ChatBox::GM)
        .field("TalkNumber", &ChatBox::TalkNumber)
        .field("DialogNumber", &ChatBox::DialogNumber)
        .field("InCar", &ChatBox::InCar)
        .field("levelUp", &ChatBox::levelUp)
        .field("Lvl_Num", &ChatBox::Lvl_Num)
        .field("WalkAfterChat", &ChatBox::WalkAfterChat)
        .field("Models", &ChatBox::Models)
        .op("LevelStatements", &ChatBox::LevelStatements)
        .op("WorkingDialogues", &ChatBox::WorkingDialogues)
        .op("DialoguesEnd", &ChatBox::DialoguesEnd)
        .op("BoxOff", &ChatBox::BoxOff);
}

void ChatBox::started() {
    GM = GameManager::in(world());
    TalkNumber = 0;
    DialogNumber = 0;
}

// Null when there is no manager, no entry for the level, or no talk left at TalkNumber, as after a
// level's last talk.
const ChatBox::LevelNumber::LevelTalk* ChatBox::currentTalk() const {
    const GameManager* gm = GM.get();
    const LevelNumber* level = gm ? entry(Lvl_Num, gm->Level) : nullptr;
    return level ? entry(level->talk, TalkNumber) : nullptr;
}

const ChatBox::Line* ChatBox::currentLine() const {
    const LevelNumber::LevelTalk* talk = currentTalk();
    return talk ? entry(talk->chatNum, DialogNumber) : nullptr;
}

void ChatBox::LevelStatements() {
    nextLine();
}

// Returns false and changes nothing when no line is left to show.
bool ChatBox::nextLine() {
    const LevelNumber::LevelTalk* talk = currentTalk();
    const Line* line = currentLine();
    if (!talk || !line) return false;
    // The line must be shown before the branch below, because WorkingDialogues moves DialogNumber
    // on.
    show(*line);
    // In a talk of three lines, 0 and 1 go to WorkingDialogues and 2 to DialoguesEnd.
    if (static_cast<size_t>(DialogNumber) + 1 < talk->chatNum.size())
        WorkingDialogues();
    else
        DialoguesEnd();
    return true;
}

void ChatBox::show(const Line& line) {
    Dialogtext->text = spoken(line.chat);
    const std::string* photo = entry(line.img, GameManager::selectedCharacter());
    DialogPhoto->sprite = photo ? *photo : std::string();
    // With no photo for the selected character the image is switched off rather than left showing
    // the previous speaker.
    DialogPhoto->setEnabled(photo != nullptr);
}

void ChatBox::turnSpeakers(const Line& line) {
    GameObject* player = GM->selectedPlayer();
    GameObject* partner = line.OtherPerson.get();
    if (!player || !partner) return;
    // Me turns the two towards each other; Other turns only the partner and may add a gesture.
    if (line.Me) {
        face(*player, *partner);
        face(*partner, *player);
    }
    if (line.Other) {
        face(*partner, *player);
        if (auto* animator = partner->getInChildren<Animator>(); animator && !line.OppAnim.empty()) {
            animator->play(line.OppAnim);
            // Remembered so that BoxOff can settle the gesture when the talk closes.
            gesturing_.push_back(line.OtherPerson);
        }
    }
}

void ChatBox::WorkingDialogues() {
    const Line* line = currentLine();
    if (!line) return;
    turnSpeakers(*line);
    GM->CharacterControlsOff();
    DialogBox->setActive(true);
    NextBtn->setActive(true);
    D_OffBtn->setActive(false);
    // From here currentLine() is the line to come, so everything that needs the shown line has to
    // run above.
    ++DialogNumber;
    state_ = State::Running;
}

// Leaves DialogNumber on the last line, because BoxOff still reads that line's checkpoint.
void ChatBox::DialoguesEnd() {
    const Line* line = currentLine();
    if (!line) return;
    // A talk of a single line begins here, with the player still free to walk.
    if (state_ == State::Idle) GM->CharacterControlsOff();
    if (WalkAfterChat) {
        for (const ObjectRef& model : Models)
            if (GameObject* person = model.get()) startWalker(*person);
        // Cleared so that the models are sent off once, not again at the end of the next talk.
        WalkAfterChat = false;
    }
    DialogBox->setActive(true);
    NextBtn->setActive(false);
    D_OffBtn->setActive(true);
    // Only noted here; the level completes in BoxOff, once the player has closed the line.
    if (line->AllowWin) levelUp = true;
    state_ = State::LastLine;
}

void ChatBox::BoxOff() {
    // Only the close button of a last line ends a talk: anything else would skip the rest of it.
    if (state_ != State::LastLine) return;
    // Looked up before TalkNumber and DialogNumber change, while they still point at the line
    // being closed.
    const Line* line = currentLine();
    DialogBox->setActive(false);
    if (line)
        if (GameObject* next = line->AfterTalkCheckPoint.get()) next->setActive(true);
    ++TalkNumber;
    DialogNumber = 0;
    state_ = State::Idle;
    // A partner still playing the talk's gesture goes back to what its own parameters choose
    // (standing, or walking off), instead of talking on to nobody.
    for (const ObjectRef& partner : gesturing_)
        if (GameObject* person = partner.get())
            if (auto* animator = person->getInChildren<Animator>()) animator->settle();
    gesturing_.clear();
    if (InCar) {
        InCar = false;
        GM->CharacterControlsOff();
        GM->CarControls();
    } else {
        GM->CharacterControls();
    }
    // Comes after the controls were handed back above, so that a finished level ends with them off
    // again.
    if (levelUp) {
        GM->LevelComplete();
        GM->CharacterControlsOff();
        GM->GuiOff();
    }
}

// Checks all the dialogue data and gathers one message for each problem instead of stopping at the
// first. Levels, talks and lines are numbered from 0, as in the lists.
std::vector<std::string> ChatBox::problems(int playableCharacters) const {
    std::vector<std::string> out;
    for (size_t level = 0; level < Lvl_Num.size(); ++level) {
        const auto& talks = Lvl_Num[level].talk;
        for (size_t t = 0; t < talks.size(); ++t) {
            const std::string where = "level " + std::to_string(level) + " talk " + std::to_string(t);
            const auto& lines = talks[t].chatNum;
            if (lines.empty()) out.push_back(where + " has no line, so it can never end");
            for (size_t l = 0; l < lines.size(); ++l) {
                const Line& line = lines[l];
                const std::string at = where + " line " + std::to_string(l);
                // Photos are indexed by character: with 3 playable characters and 2 photos,
                // character 2 would get none.
                if (line.img.size() < static_cast<size_t>(playableCharacters))
                    out.push_back(at + " has no photo for every playable character");
                // turnSpeakers gives up without a partner, so a line that asks for a turn must
                // name one.
                if ((line.Me || line.Other) && !line.OtherPerson.get())
                    out.push_back(at + " turns towards a partner it does not name");
            }
        }
    }
    return out;
}

}  // namespace fd
