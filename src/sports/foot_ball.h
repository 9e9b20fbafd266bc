#pragma once
// The ball of the penalty game. A kick button starts a staged kick: the run-up seen from a kick
// camera, then the ball shot with fixed forces towards the chosen child's side of the goal while
// the keeper dives, seen from a ball camera, then a fade behind which everything is put back. A
// kick that ends in the goal lowers the goals still needed; each kick uses one of the chances, and
// the game is lost once fewer chances remain than goals are still needed.
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"
#include "sports/penalty_rules.h"

namespace fd {

class FootBall : public Behaviour {
public:
    static constexpr float kRunUp = 1.4f;    // from the press to the shot
    static constexpr float kFlight = 4;      // from the shot to the fade
    static constexpr float kFadeCover = 1;   // the fade's black arrives this long after it starts
    static constexpr float kShot = 3000;     // towards the goal, along the world's left
    static constexpr float kSideways = 300;  // towards the chosen child's side
    static constexpr float kLift = 450;
    static constexpr int kCameraPlay = 0, kCameraRunUp = 1, kCameraBall = 2;

    ObjectRef Daughter;
    ObjectRef Son;
    ObjectRef KickControls;
    ObjectRef Player;
    std::string kick = "kick";
    Ref<GameManager> GM;
    std::vector<ObjectRef> Cameras;
    Ref<Text> Ins;
    ObjectRef Win;
    ObjectRef Defended;
    ObjectRef Keeper;
    ObjectRef FootballPosition;
    int count = kGoalsToWin;
    bool hit = false;
    int TotalChances = kPenaltyChances;
    // Shows the chances left, when set.
    Ref<Text> Chances;

    static void describe(Schema<FootBall>& s);

    void FatherToDaughter();
    void FatherToSon();

    // Whether a kick may start now: none under way, goals still needed, the level still on.
    bool readyToKick() const;
    bool kickUnderWay() const { return kicking_; }

    void started() override;
    void collisionEnter(GameObject& other) override;

private:
    struct Side;
    static const Side kToDaughter;
    static const Side kToSon;
    void startKick(const Side& side);
    Routine kickSequence(const Side& side);
    void putBack();
    void showCounts();

    bool kicking_ = false;
};

}  // namespace fd
