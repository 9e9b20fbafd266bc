/*
 * Runs a car stop as one routine started by the car's entry. DropKids waits out the braking, then
 * awaits getOff for each flagged member in a fixed order: son, daughter, father, mother. Because
 * each getOff is awaited, one member is walking before the next leaves the car.
 */
#include "school_run/drop_school.h"

#include "characters/car_ride.h"
#include "characters/nav_mesh_test.h"
#include "level_flow/side_players.h"
#include "platform/bodies/body.h"
#include "platform/bodies/volume.h"
#include "platform/core/world.h"

namespace fd {

void DropSchool::describe(Schema<DropSchool>& s) {
    s.field("temp", &DropSchool::temp)
        .field("nextParticle", &DropSchool::nextParticle)
        .field("Destination", &DropSchool::Destination)
        .field("GM", &DropSchool::GM)
        .field("FatherPositionOut", &DropSchool::FatherPositionOut)
        .field("SonPositionOut", &DropSchool::SonPositionOut)
        .field("DaghterPositionOut", &DropSchool::DaghterPositionOut)
        .field("MotherPositionOut", &DropSchool::MotherPositionOut)
        .field("SonOut", &DropSchool::SonOut)
        .field("DaughterOut", &DropSchool::DaughterOut)
        .field("FatherOut", &DropSchool::FatherOut)
        .field("MotherOut", &DropSchool::MotherOut);
}

void DropSchool::started() {
    GM = GameManager::in(world());
}

void DropSchool::triggerEnter(GameObject& other) {
    // The player on foot carries the car's tag too: only the car brakes here.
    if (!other.compareTag("Player") || &other != GM->Car.get()) return;
    if (entered_) return;
    entered_ = true;
    if (auto* volume = object().get<Volume>()) volume->setEnabled(false);
    // The high drag slows the car; DropKids sets the riding drag again after one step, before
    // anyone gets out.
    if (auto* body = other.get<Body>()) body->setDrag(kBrakeDrag);
    temp = other;
    startRoutine(DropKids());
}

// The references are taken by value, so the routine holds its own copies across the wait.
Routine DropSchool::getOff(ObjectRef walking, ObjectRef seated, ObjectRef spot) {
    getOut(walking, seated, spot.get());
    GameObject* member = walking.get();
    if (member) setWalkerDestination(*member, Destination);
    co_await seconds(kStep);
    // Looked up again because the member may have gone during the wait.
    if ((member = walking.get())) startWalker(*member);
}

Routine DropSchool::DropKids() {
    co_await seconds(kStep);
    if (GameObject* car = temp.get())
        if (auto* body = car->get<Body>()) body->setDrag(kRideDrag);
    SidePlayers* seats = sidePlayersOf(*GM);
    // Picks a seated figure by member pointer; with no SidePlayers the reference is empty.
    auto seat = [&](ObjectRef SidePlayers::*figure) { return seats ? seats->*figure : ObjectRef(); };
    // With only son and mother flagged, the son gets out 1 second after the entry and walks at 2,
    // and the mother gets out at 2 and walks at 3. Members not flagged take no time.
    if (SonOut) co_await getOff(GM->Son, seat(&SidePlayers::CarSon), SonPositionOut);
    if (DaughterOut) co_await getOff(GM->Daughter, seat(&SidePlayers::CarDaughter), DaghterPositionOut);
    if (FatherOut) co_await getOff(GM->Father, seat(&SidePlayers::CarFather), FatherPositionOut);
    if (MotherOut) co_await getOff(GM->Mother, seat(&SidePlayers::CarMother), MotherPositionOut);
    if (GameObject* next = nextParticle.get()) next->setActive(true);
    world().remove(object());
}

}  // namespace fd
