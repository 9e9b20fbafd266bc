#pragma once
// A background dancer: every 4 seconds it switches to a dance drawn at random from its list (the
// same one may come twice in a row), for as long as it exists.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class Dancers : public Behaviour {
public:
    static constexpr float kChangeTime = 4;

    std::vector<std::string> Anims;

    static void describe(Schema<Dancers>& s);

    void ChangeDacne();

    void started() override;
};

}  // namespace fd
