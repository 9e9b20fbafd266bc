#pragma once
// Shapes that many behaviours share, written once.
#include <vector>

#include "platform/core/refs.h"
#include "platform/core/world.h"

namespace fd {

// The entry at index `i` of a list, or null when `i` is outside it (a stored level index, a chosen
// character read back from the preferences).
template <class T>
const T* entryAt(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

// Activates or deactivates every object of a list; empty entries are skipped.
inline void setActiveAll(const std::vector<ObjectRef>& objects, bool active) {
    for (auto& r : objects)
        if (GameObject* o = r.get()) o->setActive(active);
}

// For objects that exist once per run and survive scene loads (the music, the advertising manager):
// call from created(). The first becomes `instance` and survives; a later copy, made again by a
// scene that is entered again, is switched off at once and removed, and false is returned.
template <class T>
bool claimOncePerRun(T& self, Ref<T>& instance) {
    T* first = instance.get();
    if (first && first != &self) {
        // Off first, so nothing beside it (an audio source) starts this frame.
        self.object().setActive(false);
        self.world().remove(self.object());
        return false;
    }
    instance = Ref<T>(&self);
    self.world().keepAcrossScenes(self.object());
    return true;
}

}  // namespace fd
