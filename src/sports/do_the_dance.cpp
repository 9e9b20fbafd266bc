/*
 * Steps through the dance turns with one index, count, and two flags: dancing_ while a dance runs
 * and done_ after the last one. Stepping onto the floor hands the view to the dance camera and
 * schedules ShowButton. Dance plays the turn's animation on the player and the partners, then
 * starts NextDance, which waits, advances count and shows the next button, or wins the level. GM
 * is looked up in started, and both the trigger and the routine rely on it.
 */
#include "sports/do_the_dance.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "player/player_move.h"

namespace fd {

void DoTheDance::describe(Schema<DoTheDance>& s) {
    s.field("GM", &DoTheDance::GM)
        .field("Anims", &DoTheDance::Anims)
        .field("DanceButtons", &DoTheDance::DanceButtons)
        .field("Player", &DoTheDance::Player)
        .field("OtherPlayers", &DoTheDance::OtherPlayers)
        .field("LookAt", &DoTheDance::LookAt)
        .field("count", &DoTheDance::count)
        .field("DanceCamera", &DoTheDance::DanceCamera)
        .op("ShowButton", &DoTheDance::ShowButton)
        .op("Dance", &DoTheDance::Dance);
}

int DoTheDance::turns() const {
    // Taking the smallest of the three keeps a turn number valid in both lists: with 4 animations
    // and 5 buttons there are 4 turns, 0 to 3.
    return std::min({kTurns, static_cast<int>(Anims.size()), static_cast<int>(DanceButtons.size())});
}

void DoTheDance::setButton(int turn, bool shown) {
    // This also covers a scene with no dances or buttons, where started still passes turn 0.
    if (turn < 0 || turn >= turns()) return;
    if (GameObject* b = DanceButtons[static_cast<size_t>(turn)].get()) b->setActive(shown);
}

void DoTheDance::started() {
    GM = GameManager::in(world());
    Player = GM->selectedPlayer();
    ShowButton();
}

void DoTheDance::ShowButton() {
    // Between dances only: during one, or after the last, the next button would skip a turn.
    if (dancing_ || done_) return;
    setButton(count, true);
}

void DoTheDance::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    if (GameObject* marker = object().firstChild()) marker->setActive(false);
    if (GameObject* controls = GM->Controls.get())
        if (GameObject* second = controls->child(1)) second->setActive(false);
    // The dancer stays on the floor, in the dance camera's view, until the dancing is over.
    GM->CharacterControlsOff();
    if (GameObject* camera = DanceCamera.get()) {
        camera->setActive(true);
        GM->cameras().showFollow(false);
    }
    if (auto* move = other.get<PlayerMove>()) move->setEnabled(false);
    // ShowButton checks the flags when it fires, not now, so a delay that runs out during a dance
    // shows nothing.
    invoke<&DoTheDance::ShowButton>(kButtonDelay);
}

void DoTheDance::Dance() {
    if (dancing_ || done_ || count < 0 || count >= turns()) return;
    dancing_ = true;
    const std::string& dance = Anims[static_cast<size_t>(count)];
    if (GameObject* player = Player.get()) {
        if (GameObject* at = LookAt.get()) {
            Vec3 target = at->position();
            // Aiming at the player's own height turns the player without tilting.
            target.y = player->position().y;
            player->lookAt(target);
        }
        if (auto* a = player->get<Animator>()) a->play(dance);
    }
    for (const ObjectRef& partner : OtherPlayers)
        if (GameObject* p = partner.get())
            if (auto* a = p->get<Animator>()) a->play(dance);
    setButton(count, false);
    startRoutine(NextDance());
}

Routine DoTheDance::NextDance() {
    co_await seconds(kDanceTime);
    dancing_ = false;
    // With 5 turns, count 4 gives 5 >= 5 and wins; count then stays on the last turn.
    if (count + 1 >= turns()) {
        done_ = true;
        GM->LevelSuccessful();
        co_return;
    }
    ++count;
    setButton(count, true);
}

}  // namespace fd
