#pragma once
// The instruction text of every level, typed by the level controller's instruction popup.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class Quest : public Behaviour {
public:
    std::vector<std::string> LevelStatements;

    static void describe(Schema<Quest>& s) { s.field("LevelStatements", &Quest::LevelStatements); }
};

}  // namespace fd
