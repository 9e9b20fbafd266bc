// The family's places per level: members put on their spots and sent walking from the level's
// record, levels past a table's end left alone, and a member in both tables of a level placed
// before it is sent. The schoolmates shown are the chosen character's group alone.
#include "characters/family_positions.h"
#include "characters/students_group.h"
#include "economy/in_app_purchase.h"
#include "support/level_fixture.h"
#include "walker_fixture.h"

namespace fd {
namespace {

constexpr int kLevel = 7;

class FamilyPositionsTest : public WalkerWorld {
protected:
    FamilyPositionsTest() {
        gm = &test_support::buildLevelController(world, kLevel);
        early = &world.create("Runs before the family");
        son = walker("Son", {-10, 0, -10}, false);
        daughter = walker("Daughter", {-5, 0, -10}, false);
        father = walker("Father", {0, 0, -10}, false, "Untagged");
        mother = walker("Mother", {5, 0, -10}, false);
        gm->Son = *son.object;
        gm->Daughter = *daughter.object;
        gm->Father = *father.object;
        gm->Mother = *mother.object;
        holder = &world.create("Family positions");
    }

    // A table whose record for `level` is `record`; the records before it are empty.
    static std::vector<FamilySpots> tableWith(int level, FamilySpots record, int length) {
        std::vector<FamilySpots> table(static_cast<size_t>(length));
        if (level < length) table[static_cast<size_t>(level)] = record;
        return table;
    }
    void startLevel() {
        gm->object().setActive(true);
        frames(1);
    }
    static bool sent(const Walker& w) { return w.agent->isEnabled() && w.walk->isEnabled(); }

    GameManager* gm = nullptr;
    GameObject* holder = nullptr;
    GameObject* early = nullptr;  // its behaviours act before the family's walkers in a frame
    Walker son, daughter, father, mother;
};

struct TableCase {
    const char* what;
    int tableLength;  // records in each table; the level's record is empty past this
    bool fatherMoves;
};

class FamilyTableTest : public FamilyPositionsTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(FamilyTableTest, OnlyTheMembersOfTheLevelsRecordAreTouched) {
    const TableCase& c = GetParam();
    GameObject& kitchen = place("Kitchen", {12, 0, 12});
    kitchen.setRotation(glm::angleAxis(glm::radians(90.f), Vec3(0, 1, 0)));
    GameObject& hall = place("Hall", {-20, 0, 15});
    FamilySpots spots;
    spots.DadPosition = kitchen;
    FamilySpots destinations;
    destinations.DaughterPosition = hall;
    holder->add<OtherPositions>()->otherPositions = tableWith(kLevel, spots, c.tableLength);
    holder->add<OtherDestinations>()->otherPositions = tableWith(kLevel, destinations, c.tableLength);
    const Vec3 sonWas = son.object->position(), motherWas = mother.object->position();
    startLevel();

    EXPECT_EQ(glm::distance(father.object->position(), kitchen.position()) < 0.1f, c.fatherMoves);
    if (c.fatherMoves) {
        EXPECT_NEAR(glm::dot(father.object->rotation(), kitchen.rotation()), 1, 1e-3f)
            << "turned as the spot";
    }
    EXPECT_FALSE(sent(father)) << "placing does not send";
    EXPECT_EQ(sent(daughter), c.fatherMoves);
    EXPECT_EQ(daughter.walk->Destination.get() == &hall, c.fatherMoves);
    for (const Walker* other : {&son, &mother}) EXPECT_FALSE(sent(*other));
    EXPECT_EQ(son.object->position(), sonWas);
    EXPECT_EQ(mother.object->position(), motherWas);
    EXPECT_EQ(father.object->compareTag("OtherPlayers"), false) << "only walkers sent off are tagged";
}

INSTANTIATE_TEST_SUITE_P(Cases, FamilyTableTest,
                         ::testing::Values(TableCase{"a_record_for_every_level", GameManager::kLevelCount,
                                                     true},
                                           TableCase{"the_level_is_the_last_record", kLevel + 1, true},
                                           TableCase{"the_level_is_past_the_end", kLevel, false},
                                           TableCase{"empty_tables", 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// The father stands at his walk's end in the scene; the level puts him far away and sends him back,
// so he must set off from the garden and arrive, whichever table's object comes first in a frame
// (one before the family's walkers, the other after them).
class FamilyBothTablesTest : public FamilyPositionsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FamilyBothTablesTest, AMemberInBothTablesIsPlacedThenSent) {
    const bool destinationsFirst = GetParam();
    GameObject& door = place("Door", {0, 0, -10});
    GameObject& garden = place("Garden", {0, 0, 20});
    FamilySpots spot, destination;
    spot.DadPosition = garden;
    destination.DadPosition = door;
    GameObject* placer = destinationsFirst ? holder : early;
    GameObject* sender = destinationsFirst ? early : holder;
    placer->add<OtherPositions>()->otherPositions = tableWith(kLevel, spot, 15);
    sender->add<OtherDestinations>()->otherPositions = tableWith(kLevel, destination, 15);
    startLevel();
    EXPECT_TRUE(father.object->compareTag("OtherPlayers"));
    run(1);
    EXPECT_TRUE(sent(father)) << "still on his way";
    EXPECT_GT(father.distanceTo(door), 20) << "he set off from the garden";
    ASSERT_TRUE(runUntil([&] { return !father.walk->isEnabled(); }, 20)) << "he never arrived";
    EXPECT_LE(father.distanceTo(door), NavMeshTest::kArriveDistance + 0.1f);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, FamilyBothTablesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "sending_first" : "placing_first"; });

TEST_F(FamilyPositionsTest, PlacingHappensOnceEvenWhenSwitchedOffAndOn) {
    GameObject& kitchen = place("Kitchen", {12, 0, 12});
    FamilySpots spots;
    spots.MomPosition = kitchen;
    auto* positions = holder->add<OtherPositions>();
    positions->otherPositions = tableWith(kLevel, spots, 15);
    startLevel();
    ASSERT_TRUE(positions->AssignPositions);
    mother.object->setPosition({-30, 0, 0});
    holder->setActive(false);
    frames(1);
    holder->setActive(true);
    frames(2);
    EXPECT_EQ(mother.object->position(), Vec3(-30, 0, 0));
}

class StudentsGroupTest : public WorldFixture, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override { InAppPurchase::ID = 0; }
};

TEST_P(StudentsGroupTest, ShowsTheChosenCharactersGroupAlone) {
    const int chosen = GetParam();
    InAppPurchase::ID = chosen;
    GameObject& hall = world.create("Hall", nullptr, false);
    // Both groups on in the scene: the other must go.
    GameObject& first = world.create("Group0", &hall);
    GameObject& second = world.create("Group1", &hall);
    hall.add<StudentsGroup>()->GroupInAction = {first, second};
    hall.setActive(true);
    frames(1);
    EXPECT_EQ(first.activeSelf(), chosen == 0);
    EXPECT_EQ(second.activeSelf(), chosen == 1);
}

INSTANTIATE_TEST_SUITE_P(Characters, StudentsGroupTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace fd
