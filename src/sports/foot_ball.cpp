#include "sports/foot_ball.h"

#include "platform/anim/animator.h"
#include "platform/bodies/body.h"
#include "platform/core/world.h"
#include "player/player_move.h"

namespace fd {

// What tells the two kicks apart.
struct FootBall::Side {
    ObjectRef FootBall::*target;
    float sideways;  // along the world's forward axis
    float spin;      // torque about the ball's own up axis
};
const FootBall::Side FootBall::kToDaughter{&FootBall::Daughter, +1, 300.f * 100};
const FootBall::Side FootBall::kToSon{&FootBall::Son, -1, 30.f * 10};

namespace {
void show(const ObjectRef& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
Animator* animatorOf(GameObject* o) {
    return o ? o->get<Animator>() : nullptr;
}
}  // namespace

void FootBall::describe(Schema<FootBall>& s) {
    s.field("Daughter", &FootBall::Daughter)
        .field("Son", &FootBall::Son)
        .field("KickControls", &FootBall::KickControls)
        .field("Player", &FootBall::Player)
        .field("kick", &FootBall::kick)
        .field("GM", &FootBall::GM)
        .field("Cameras", &FootBall::Cameras)
        .field("Ins", &FootBall::Ins)
        .field("Win", &FootBall::Win)
        .field("Defended", &FootBall::Defended)
        .field("Keeper", &FootBall::Keeper)
        .field("FootballPosition", &FootBall::FootballPosition)
        .field("count", &FootBall::count)
        .field("hit", &FootBall::hit)
        .field("TotalChances", &FootBall::TotalChances)
        .field("Chances", &FootBall::Chances)
        .op("FatherToDaughter", &FootBall::FatherToDaughter)
        .op("FatherToSon", &FootBall::FatherToSon);
}

void FootBall::started() {
    GM = GameManager::in(world());
    Player = GM->selectedPlayer();
    if (Animator* a = animatorOf(Player.get())) a->applyRootMotion = true;
    count = kGoalsToWin;
    TotalChances = kPenaltyChances;
    showCounts();
}

void FootBall::showCounts() {
    Ins->text = goalsRemainingText(count);
    Chances->text = chancesLeftText(TotalChances);
}

bool FootBall::readyToKick() const {
    return !kicking_ && penaltyOutcome(count, TotalChances) == PenaltyOutcome::Playing && !GM->levelEnded();
}

void FootBall::FatherToDaughter() {
    startKick(kToDaughter);
}

void FootBall::FatherToSon() {
    startKick(kToSon);
}

void FootBall::startKick(const Side& side) {
    // A press that reaches the buttons in the frame they hide, or after the game is decided,
    // must not start a second kick over the first.
    if (!readyToKick()) return;
    kicking_ = true;
    --TotalChances;
    // The pass instruction gives way to what is still needed for the length of the kick.
    showCounts();
    startRoutine(kickSequence(side));
}

Routine FootBall::kickSequence(const Side& side) {
    hit = true;
    auto* body = object().get<Body>();
    if (body) body->setKinematic(false);
    // Turned level towards the child, so that the spin stays about the upright and only spins.
    if (GameObject* target = (this->*side.target).get()) {
        Vec3 at = target->position();
        at.y = object().position().y;
        object().lookAt(at);
    }
    show(KickControls, false);
    if (Cameras.size() > kCameraRunUp) {
        show(Cameras[kCameraPlay], false);
        show(Cameras[kCameraRunUp], true);
    }
    // The kicker steps to his place behind the ball, wherever in the zone he stood.
    GM->LevelPositions();
    GameObject* player = Player.get();
    // The kicker stays where the run-up takes him until everything is put back.
    if (auto* move = player ? player->get<PlayerMove>() : nullptr) move->setEnabled(false);
    if (Animator* a = animatorOf(player)) a->play(kick);
    co_await seconds(kRunUp);

    GameObject* keeper = Keeper.get();
    GameObject* keeperBody = keeper ? keeper->firstChild() : nullptr;
    if (Animator* a = animatorOf(keeperBody)) a->play("KeeperTake");
    if (Cameras.size() > kCameraBall) {
        show(Cameras[kCameraRunUp], false);
        show(Cameras[kCameraBall], true);
    }
    if (body) {
        body->addForce(Vec3(-1, 0, 0) * kShot);
        body->addForce(Vec3(0, 0, 1) * (kSideways * side.sideways));
        body->addForce(Vec3(0, 1, 0) * kLift);
        body->addTorque(object().up() * side.spin);
    }
    if (Animator* a = animatorOf(keeper)) a->setEnabled(false);
    co_await seconds(kFlight);

    show(Defended, false);
    show(Win, false);
    switch (penaltyOutcome(count, TotalChances)) {
        case PenaltyOutcome::Won:
            co_return;  // the success sequence has taken over
        case PenaltyOutcome::Lost:
            GM->LevelFailed();
            co_return;
        case PenaltyOutcome::Playing:
            break;
    }
    // The countdown may have ended the level during the flight.
    if (GM->levelEnded()) co_return;
    GM->ImageFade();
    co_await seconds(kFadeCover);
    putBack();
}

void FootBall::putBack() {
    GameObject* keeper = Keeper.get();
    GameObject* keeperBody = keeper ? keeper->firstChild() : nullptr;
    if (Animator* a = animatorOf(keeper)) a->setEnabled(true);
    if (keeperBody) {
        if (Animator* a = animatorOf(keeperBody)) a->play("Idle");
        keeperBody->setLocalPosition(Vec3(0));
        keeperBody->setLocalEuler(Vec3(0, 90, 0));
    }
    if (Cameras.size() > kCameraBall) {
        show(Cameras[kCameraBall], false);
        show(Cameras[kCameraPlay], true);
    }
    if (auto* body = object().get<Body>()) {
        body->setVelocity(Vec3(0));
        body->setAngularVelocity(Vec3(0));
        body->setKinematic(true);
    }
    if (GameObject* spot = FootballPosition.get()) object().setPosition(spot->position());
    // The ball may have touched the net again while it lay there after the messages went.
    show(Defended, false);
    show(Win, false);
    GM->LevelPositions();
    if (GameObject* player = Player.get()) {
        if (Animator* a = animatorOf(player)) a->settle();
        if (auto* move = player->get<PlayerMove>()) move->setEnabled(true);
    }
    kicking_ = false;
    // The play zone shows the kick buttons again, with the instruction, while the player is in it.
    Ins->text = goalsRemainingText(count);
}

void FootBall::collisionEnter(GameObject& other) {
    if (other.compareTag("Defended")) {
        show(Defended, true);
        return;
    }
    if (!other.compareTag("Goal")) return;
    show(Defended, false);
    show(Win, true);
    // One goal per kick, however often the ball touches the net.
    if (!hit) return;
    hit = false;
    --count;
    Ins->text = goalsRemainingText(count);
    if (count == 0) GM->LevelSuccessful();
}

}  // namespace fd
