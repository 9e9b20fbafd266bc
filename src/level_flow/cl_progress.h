#pragma once
// The progress writer on the level controller's object: moves the stored level on after a win and
// raises the stored progress to it, never lowering it (replaying an old level keeps what is open).
#include <string>

#include "platform/core/reflect.h"

namespace fd {

class CLProgress : public Behaviour {
public:
    static void describe(Schema<CLProgress>&) {}

    void UpdateLevel(const std::string& key, int currentLevel);
};

}  // namespace fd
