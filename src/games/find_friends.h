#pragma once
// A hiding place of hide-and-seek. Walking in checks it once: a friend hiding here stands up and
// the status panel counts the find, an empty place says so; the place then goes (its volume off at
// once). The third find of the attempt takes the controls away and wins the level a second later.
//
// The count belongs to one attempt of the level: the first place to start in an attempt resets
// it, and places that start later in the same attempt keep the finds already made.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace fd {

class FindFriends : public Behaviour {
public:
    static constexpr int kFriends = 3;
    static constexpr float kWinDelay = 1;
    static inline const std::string kNobody = "No one here! Find somewhere else";

    bool Caught = false;
    static inline int friendsCount = 0;
    Ref<GameManager> GM;
    ObjectRef HidingPerson;
    ObjectRef StatusPanel;
    Ref<Text> Status;

    static void describe(Schema<FindFriends>& s);

    void FinishLevel();

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    // The level attempt whose finds `friendsCount` counts.
    static inline std::uint64_t countedFor_ = 0;
    bool checked_ = false;
};

}  // namespace fd
