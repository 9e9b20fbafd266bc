/*
 * Keeps one delayed call going: started schedules the first change, and ChangeDacne schedules the
 * next.
 */
#include "sports/dancers.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace fd {

void Dancers::describe(Schema<Dancers>& s) {
    s.field("Anims", &Dancers::Anims).op("ChangeDacne", &Dancers::ChangeDacne);
}

void Dancers::started() {
    invoke<&Dancers::ChangeDacne>(kChangeTime);
}

void Dancers::ChangeDacne() {
    if (!Anims.empty()) {
        const int i = world().random().range(0, static_cast<int>(Anims.size()));
        if (auto* a = object().get<Animator>()) a->play(Anims[static_cast<size_t>(i)]);
    }
    // Scheduled even when the list is empty, so dances added later are still picked up.
    invoke<&Dancers::ChangeDacne>(kChangeTime);
}

}  // namespace fd
