#pragma once
// The dance floor: five dance turns. A turn's button is shown, the player presses it, the player
// character and the dance partners dance that turn's dance for 4 seconds, and the next turn's
// button is shown; four seconds after the fifth dance the level is won. On the floor the dance
// camera takes over from the follow camera and the dancer stays on the floor; the win keeps it.
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class DoTheDance : public Behaviour {
public:
    static constexpr int kTurns = 5;
    static constexpr float kDanceTime = 4;    // one turn's dance
    static constexpr float kButtonDelay = 2;  // from stepping onto the floor to its button

    Ref<GameManager> GM;
    std::vector<std::string> Anims;
    std::vector<ObjectRef> DanceButtons;
    ObjectRef Player;
    std::vector<ObjectRef> OtherPlayers;
    ObjectRef LookAt;
    int count = 0;
    // The camera over the floor, when set.
    ObjectRef DanceCamera;

    static void describe(Schema<DoTheDance>& s);

    void ShowButton();
    void Dance();

    // Whether a turn's dance is under way.
    bool dancing() const { return dancing_; }
    // The turns there are: five, or fewer when the scene lists fewer dances or buttons.
    int turns() const;

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    Routine NextDance();
    void setButton(int turn, bool shown);

    bool dancing_ = false;
    bool done_ = false;
};

}  // namespace fd
