/*
 * Runs the pick-up as one routine started by the car's entry: brake, wait for the children, fade,
 * then seat them while the screen is covered. The drag and the dashboard changed at the start are
 * set back before the children are seated, and the stop removes itself last.
 */
#include "school_run/pick_kids.h"

#include "characters/car_ride.h"
#include "level_flow/side_players.h"
#include "platform/bodies/body.h"
#include "platform/bodies/volume.h"
#include "platform/core/world.h"

namespace fd {

namespace {
// How often a child still on its way is looked for.
constexpr float kWaitStep = 0.1f;
}  // namespace

void PickKids::describe(Schema<PickKids>& s) {
    s.field("Next", &PickKids::Next).field("GM", &PickKids::GM);
}

void PickKids::started() {
    GM = GameManager::in(world());
}

void PickKids::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player") || &other != GM->Car.get()) return;
    if (entered_) return;
    entered_ = true;
    startRoutine(PickingKids());
}

bool PickKids::childrenAtTheCar() const {
    const Vec3 car = GM->Car->position();
    // A child that is unset or inactive is skipped, so it cannot hold up the car.
    for (const ObjectRef* child : {&GM->Son, &GM->Daughter}) {
        const GameObject* walker = child->get();
        if (!walker || !walker->activeInHierarchy()) continue;
        const Vec3 at = walker->position();
        // Height is left out: a child 3 along x and 4 along z from the car is 5 away, within the
        // reach of 6.
        if (glm::distance(Vec2(at.x, at.z), Vec2(car.x, car.z)) > kReach) return false;
    }
    return true;
}

Routine PickKids::PickingKids() {
    if (auto* volume = object().get<Volume>()) volume->setEnabled(false);
    Body* car = GM->Car->get<Body>();
    if (car) car->setDrag(kBrakeDrag);
    GM->playInterface().enableDashboard(false);
    co_await seconds(kBraking);
    // The braking time counts towards the limit, so the loop starts at 2 and adds about 18 seconds
    // at most.
    for (float waited = kBraking; waited < kLongestWait && !childrenAtTheCar(); waited += kWaitStep)
        co_await seconds(kWaitStep);

    GM->ImageFade();
    co_await seconds(kFadeCover);

    // The body is fetched again, as the pointer from before the waits may no longer hold.
    if ((car = GM->Car->get<Body>())) car->setDrag(kRideDrag);
    GM->playInterface().enableDashboard(true);
    SidePlayers* seats = sidePlayersOf(*GM);
    getIn(GM->Son, seats ? seats->CarSon : ObjectRef());
    getIn(GM->Daughter, seats ? seats->CarDaughter : ObjectRef());
    if (GameObject* next = Next.get()) next->setActive(true);
    world().remove(object());
}

}  // namespace fd
