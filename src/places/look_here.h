#pragma once
// Turns characters towards their points once, when it starts (the family turning to the table),
// then removes its own object: switching it on is the cue.
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class LookHere : public Behaviour {
public:
    struct LookAtMe {
        ObjectRef Character;
        ObjectRef LookAt;
        static void describe(Schema<LookAtMe>& s) {
            s.field("Character", &LookAtMe::Character).field("LookAt", &LookAtMe::LookAt);
        }
    };

    std::vector<LookAtMe> LAM;

    static void describe(Schema<LookHere>& s);

    void started() override;
};

}  // namespace fd
