#pragma once
// The text typed on the win popup of every level.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class WinStatement : public Behaviour {
public:
    std::vector<std::string> LevelWinStatements;

    static void describe(Schema<WinStatement>& s) {
        s.field("LevelWinStatements", &WinStatement::LevelWinStatements);
    }
};

}  // namespace fd
