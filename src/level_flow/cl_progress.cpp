#include "level_flow/cl_progress.h"

#include <limits>

#include "level_flow/prefs_keys.h"
#include "platform/core/log.h"
#include "platform/runtime/services.h"

namespace fd {

void CLProgress::UpdateLevel(const std::string& key, int currentLevel) {
    auto& store = prefs();
    int next = currentLevel < std::numeric_limits<int>::max() ? currentLevel + 1 : currentLevel;
    store.setInt(key, next);
    // Read back, so that what is raised is exactly what the store now holds.
    int stored = store.getInt(key);
    if (store.getInt(keys::kSavedLevel) < stored) {
        store.setInt(keys::kSavedLevel, stored);
        log::info("level flow: Proceed to Level " + std::to_string(stored));
    }
}

}  // namespace fd
