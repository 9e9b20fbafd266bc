#pragma once
// A task zone on a level's route: the player walking (or driving) in plays the task's animation,
// loses the stick for a while, and two delays later the zone's lists switch the level on to its
// next step. A zone may start the level's next talk, send characters walking (at once, or when
// that talk ends) and brake the car. A zone reacts to its first entry only, unless it repeats.
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "level_flow/reference.h"
#include "platform/core/reflect.h"

namespace fd {

class ChatBox;

class KitchenTask : public Behaviour {
public:
    static constexpr float kBrakeDrag = 6;
    static constexpr float kRideDrag = 0.05f;
    static constexpr float kBrakeTime = 2;

    struct AIWalk {
        ObjectRef Model;  // a standing walker
        ObjectRef Destination;
        static void describe(Schema<AIWalk>& s) {
            s.field("Model", &AIWalk::Model).field("Destination", &AIWalk::Destination);
        }
    };

    fd::Ref<GameManager> GM;
    fd::Ref<Reference> Ref;
    std::vector<ObjectRef> EnableObjects;
    std::vector<ObjectRef> DisableObject;
    std::vector<ObjectRef> LateEnableObjects;
    std::vector<ObjectRef> LateDisableObject;
    bool Dialogue = false;
    std::string TaskAnim;  // the animation state the entering character plays, or none
    bool OnCar = false;
    float waitTime = 0;
    float LateWaitTime = 0;
    bool WalkAfterTalk = false;
    std::vector<AIWalk> WalkModels;
    // The zone plays again on every later entry (a place the player may come back to).
    bool Repeats = false;

    static void describe(Schema<KitchenTask>& s);

    void Enable();
    void Disable();
    void LateEnables();
    void LateDisables();
    void RideAgain();

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    Routine WaitforTask();
    ChatBox* box() const;

    bool entered_ = false;
    bool talkStarted_ = false;
};

}  // namespace fd
