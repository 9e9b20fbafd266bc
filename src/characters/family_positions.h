#pragma once
// Where the family is in each level: `OtherPositions` puts members on fixed spots and
// `OtherDestinations` sends members walking, both once, on their first frame, from a table with
// one record per level. Levels past a table's end and empty fields leave the members as the scene
// has them. A member in both tables of a level is put on its spot first and then sent from there,
// whichever of the two behaviours happens to run first.
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

// One level's record: a spot (or destination) per member; empty leaves that member alone.
struct FamilySpots {
    ObjectRef SonPosition;
    ObjectRef DaughterPosition;
    ObjectRef MomPosition;
    ObjectRef DadPosition;

    static void describe(Schema<FamilySpots>& s);
};

class OtherPositions : public Behaviour {
public:
    using OtherPos = FamilySpots;

    std::vector<OtherPos> otherPositions;
    Ref<GameManager> GM;
    bool AssignPositions = false;

    static void describe(Schema<OtherPositions>& s);

    void started() override;
    void update() override;

    // Puts this level's members on their spots unless that is done already.
    void assign();
};

class OtherDestinations : public Behaviour {
public:
    using OtherPos = FamilySpots;

    std::vector<OtherPos> otherPositions;
    Ref<GameManager> GM;
    bool AssignPositions = false;

    static void describe(Schema<OtherDestinations>& s);

    void started() override;
    void update() override;

    // Sends this level's members off, after the members' spots of this level are taken.
    void assign();
};

}  // namespace fd
