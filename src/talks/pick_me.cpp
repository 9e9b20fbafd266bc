#include "talks/pick_me.h"

#include "platform/core/world.h"
#include "talks/chat_box.h"

namespace fd {

void PickMe::describe(Schema<PickMe>& s) {
    s.field("Ref", &PickMe::Ref).field("GM", &PickMe::GM);
}

void PickMe::started() {
    GM = GameManager::in(world());
}

void PickMe::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    // Removal waits for the end of the frame: a second report of the same step must not start the
    // talk after this one.
    if (picked_) return;
    picked_ = true;
    if (GameObject* refs = Ref.get())
        if (auto* box = refs->getInChildren<ChatBox>(true)) box->nextLine();
    world().remove(object());
}

}  // namespace fd
