#pragma once
// Roaming: the walker on this object is given one of `Destination` at random when it starts, and
// each time its body enters the volume of the place it was sent to (found by the place's name) it
// is given another, never the one it has just reached. The first redraw happens only when the walker
// started at the first place, so the first arrival leads to place 0 otherwise. A list of one place
// keeps the walker at that place.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class RandomDestinations : public Behaviour {
public:
    std::vector<ObjectRef> Destination;
    int valueSaved = 0;
    int randomNumber = 0;
    std::string DestinationName;

    static void describe(Schema<RandomDestinations>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    void sendTo(int index);
};

}  // namespace fd
