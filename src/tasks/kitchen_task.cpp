#include "tasks/kitchen_task.h"

#include "canteen/carrying.h"
#include "characters/nav_mesh_test.h"
#include "platform/anim/animator.h"
#include "platform/bodies/body.h"
#include "platform/core/helpers.h"
#include "platform/core/world.h"
#include "platform/ui/minimap.h"
#include "talks/chat_box.h"

namespace fd {

void KitchenTask::describe(Schema<KitchenTask>& s) {
    s.field("GM", &KitchenTask::GM)
        .field("Ref", &KitchenTask::Ref)
        .field("EnableObjects", &KitchenTask::EnableObjects)
        .field("DisableObject", &KitchenTask::DisableObject)
        .field("LateEnableObjects", &KitchenTask::LateEnableObjects)
        .field("LateDisableObject", &KitchenTask::LateDisableObject)
        .field("Dialogue", &KitchenTask::Dialogue)
        .field("TaskAnim", &KitchenTask::TaskAnim)
        .field("OnCar", &KitchenTask::OnCar)
        .field("waitTime", &KitchenTask::waitTime)
        .field("LateWaitTime", &KitchenTask::LateWaitTime)
        .field("WalkAfterTalk", &KitchenTask::WalkAfterTalk)
        .field("WalkModels", &KitchenTask::WalkModels)
        .field("Repeats", &KitchenTask::Repeats)
        .op("Enable", &KitchenTask::Enable)
        .op("Disable", &KitchenTask::Disable)
        .op("LateEnables", &KitchenTask::LateEnables)
        .op("LateDisables", &KitchenTask::LateDisables)
        .op("RideAgain", &KitchenTask::RideAgain);
}

void KitchenTask::started() {
    GM = GameManager::in(world());
    Ref = world().findOne<Reference>(true);
}

ChatBox* KitchenTask::box() const {
    const Reference* refs = Ref.get();
    return refs ? refs->object().getInChildren<ChatBox>(true) : nullptr;
}

void KitchenTask::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    // Once is the rule: a zone that played again would take the stick, advance the talk and brake
    // the car on every pass.
    if (entered_ && !Repeats) return;
    entered_ = true;

    setCarryingTray(GM->selectedPlayer(), false);
    GM->playInterface().showStick(false);
    startRoutine(WaitforTask());
    invoke<&KitchenTask::LateEnables>(LateWaitTime);
    invoke<&KitchenTask::LateDisables>(LateWaitTime);
    if (auto* marker = object().get<MinimapMarker>()) marker->setEnabled(false);

    for (const AIWalk& walk : WalkModels)
        if (GameObject* model = walk.Model.get()) setWalkerDestination(*model, walk.Destination);

    ChatBox* chat = box();
    talkStarted_ = false;
    if (Dialogue && chat) {
        // The walkers wait for the end of the talk, so they must be handed over before it starts:
        // a talk of one line ends as it starts.
        if (WalkAfterTalk) {
            chat->Models.resize(std::max(chat->Models.size(), WalkModels.size()));
            for (size_t i = 0; i < WalkModels.size(); ++i) chat->Models[i] = WalkModels[i].Model;
            chat->WalkAfterChat = true;
        }
        if (OnCar) chat->InCar = true;
        talkStarted_ = chat->nextLine();
        if (!talkStarted_) {
            chat->WalkAfterChat = false;
            chat->InCar = false;
        }
    }
    // With no talk to wait for, the walkers set off at once.
    if (WalkAfterTalk && !talkStarted_)
        for (const AIWalk& walk : WalkModels)
            if (GameObject* model = walk.Model.get()) startWalker(*model);

    if (!TaskAnim.empty())
        if (auto* animation = other.get<Animator>()) {
            animation->play(TaskAnim);
            animation->applyRootMotion = true;
        }
}

Routine KitchenTask::WaitforTask() {
    co_await seconds(waitTime);
    if (OnCar) {
        if (auto* body = GM->Car->get<Body>()) body->setDrag(kBrakeDrag);
        GM->playInterface().enableDashboard(false);
        invoke<&KitchenTask::RideAgain>(kBrakeTime);
    }
    Enable();
    Disable();
}

void KitchenTask::RideAgain() {
    if (auto* body = GM->Car->get<Body>()) body->setDrag(kRideDrag);
    // A talk held in the car gives the driving controls back itself when it closes.
    const ChatBox* chat = box();
    if (!chat || !chat->talking()) GM->playInterface().enableDashboard(true);
}

void KitchenTask::Enable() {
    setActiveAll(EnableObjects, true);
}

void KitchenTask::Disable() {
    setActiveAll(DisableObject, false);
}

void KitchenTask::LateEnables() {
    // In the car the driving controls stand in for the stick; on foot the stick comes back unless a
    // talk holds it, which gives it back when it closes.
    if (!talkStarted_ && !OnCar) GM->playInterface().showStick(true);
    setActiveAll(LateEnableObjects, true);
}

void KitchenTask::LateDisables() {
    if (GameObject* player = GM->selectedPlayer())
        if (auto* animation = player->get<Animator>()) animation->applyRootMotion = false;
    setActiveAll(LateDisableObject, false);
}

}  // namespace fd
