#pragma once
// The schoolmates of the chosen character: one group per playable character, indexed by the
// selected character. When it starts, the chosen character's group is shown and every other group
// hidden, so a scene that leaves more than one group on still shows the right one alone.
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class StudentsGroup : public Behaviour {
public:
    std::vector<ObjectRef> GroupInAction;

    static void describe(Schema<StudentsGroup>& s);

    void started() override;
};

}  // namespace fd
