/*
 * Places family members at the spots listed for the current level and sends them walking to listed
 * destinations. Both behaviours pick the level's FamilySpots record from their own table and go
 * through its members with the same helper. Each does its work in one pass, on its first update or
 * earlier when called directly, and AssignPositions marks that pass as used. The destination pass
 * triggers the placing pass first, so the result does not depend on which behaviour updates first.
 */
#include "characters/family_positions.h"

#include "characters/nav_mesh_test.h"
#include "platform/core/helpers.h"
#include "platform/core/world.h"

namespace fd {
namespace {

// Each member with its field in a record and its object on the controller, son, daughter, father,
// mother: the order in which they are placed and sent.
template <class Act>
void forEachMember(GameManager& gm, const FamilySpots& spots, Act act) {
    const std::pair<const ObjectRef*, ObjectRef*> members[] = {{&spots.SonPosition, &gm.Son},
                                                               {&spots.DaughterPosition, &gm.Daughter},
                                                               {&spots.DadPosition, &gm.Father},
                                                               {&spots.MomPosition, &gm.Mother}};
    for (auto [spot, member] : members) {
        GameObject* to = spot->get();
        GameObject* who = member->get();
        // A member is skipped when either its spot or its object is missing: a record with only
        // SonPosition set moves the son and leaves the other three untouched.
        if (to && who) act(*who, *spot, *to);
    }
}

// Null when there is no game manager or the table gives no entry for its level; callers then do
// nothing.
const FamilySpots* thisLevel(const std::vector<FamilySpots>& table, GameManager* gm) {
    return gm ? entryAt(table, gm->Level) : nullptr;
}

}  // namespace

void FamilySpots::describe(Schema<FamilySpots>& s) {
    s.field("SonPosition", &FamilySpots::SonPosition)
        .field("DaughterPosition", &FamilySpots::DaughterPosition)
        .field("MomPosition", &FamilySpots::MomPosition)
        .field("DadPosition", &FamilySpots::DadPosition);
}

void OtherPositions::describe(Schema<OtherPositions>& s) {
    s.field("otherPositions", &OtherPositions::otherPositions)
        .field("GM", &OtherPositions::GM)
        .field("AssignPositions", &OtherPositions::AssignPositions);
}

void OtherPositions::started() {
    GM = GameManager::in(world());
}

void OtherPositions::update() {
    assign();
}

void OtherPositions::assign() {
    if (AssignPositions) return;
    // Set before the lookups, so a level without a record also uses up the pass and later updates
    // return at once.
    AssignPositions = true;
    // OtherDestinations can call this before started has run here, when GM is still unset.
    if (!GM.get()) GM = GameManager::in(world());
    const FamilySpots* spots = thisLevel(otherPositions, GM.get());
    if (!spots) return;
    forEachMember(*GM.get(), *spots, [](GameObject& who, const ObjectRef&, GameObject& spot) {
        who.setActive(true);
        who.setPosition(spot.position());
        who.setRotation(spot.rotation());
    });
}

void OtherDestinations::describe(Schema<OtherDestinations>& s) {
    s.field("otherPositions", &OtherDestinations::otherPositions)
        .field("GM", &OtherDestinations::GM)
        .field("AssignPositions", &OtherDestinations::AssignPositions);
}

void OtherDestinations::started() {
    GM = GameManager::in(world());
}

void OtherDestinations::update() {
    assign();
}

void OtherDestinations::assign() {
    // The flag is a described field, so an object whose data sets it to true gives no destinations
    // at all.
    if (AssignPositions) return;
    AssignPositions = true;
    // Whoever is also placed this level walks from the spot, not from where the scene left it.
    if (auto* positions = world().findOne<OtherPositions>()) positions->assign();
    if (!GM.get()) GM = GameManager::in(world());
    const FamilySpots* spots = thisLevel(otherPositions, GM.get());
    if (!spots) return;
    forEachMember(*GM.get(), *spots, [](GameObject& who, const ObjectRef& destination, GameObject&) {
        who.setTag("OtherPlayers");  // doors and jump spots react to walkers by this tag
        who.setActive(true);
        // Takes the reference itself rather than the resolved object, which is why forEachMember
        // hands both to its callback.
        setWalkerDestination(who, destination);
        startWalker(who);
    });
}

}  // namespace fd
