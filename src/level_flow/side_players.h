#pragma once
// The family's second figures, on the references object: lying in bed, and seated in the car. A
// member shows one figure at a time; whoever gets a member into bed or into the car switches the
// walking figure off and this one on, and back.
#include "platform/core/reflect.h"

namespace fd {

class GameManager;

class SidePlayers : public Behaviour {
public:
    ObjectRef BedMother;
    ObjectRef BedFather;
    ObjectRef BedSon;
    ObjectRef BedDaughter;
    ObjectRef CarMother;
    ObjectRef CarFather;
    ObjectRef CarSon;
    ObjectRef CarDaughter;

    static void describe(Schema<SidePlayers>& s);
};

// The figures on the controller's references object, or null when it has none.
SidePlayers* sidePlayersOf(const GameManager& gm);

}  // namespace fd
