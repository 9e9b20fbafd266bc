/*
 * Swaps the player between walking and driving in timed steps. EnterInCar() starts the fade and
 * schedules EnteringInCar(), which does the actual exchange; OutOfCar() brings the walker back at
 * once and schedules Freeze(). All of them reach the car, the cameras and the interface through
 * GM, which started() looks up, so none may run before it.
 */
#include "player/car_player.h"

#include "characters/car_ride.h"
#include "level_flow/side_players.h"
#include "platform/bodies/body.h"
#include "platform/core/world.h"
#include "platform/ui/minimap.h"
#include "player/vehicle_controller.h"

namespace fd {

void CarPlayer::describe(Schema<CarPlayer>& s) {
    s.field("SitPlayer", &CarPlayer::SitPlayer)
        .field("OutPosition", &CarPlayer::OutPosition)
        .field("GM", &CarPlayer::GM)
        .field("temp", &CarPlayer::temp)
        .field("NextParticle", &CarPlayer::NextParticle)
        .field("count", &CarPlayer::count)
        .op("EnterInCar", &CarPlayer::EnterInCar)
        .op("EnteringInCar", &CarPlayer::EnteringInCar)
        .op("OutOfCar", &CarPlayer::OutOfCar)
        .op("Freeze", &CarPlayer::Freeze)
        .op("EnterInTruck", &CarPlayer::EnterInTruck);
}

void CarPlayer::started() {
    GM = GameManager::in(world());
}

// A level without riders gives an empty list, so the loop in EnteringInCar() then does nothing.
std::vector<CarPlayer::Rider> CarPlayer::riders(int level) {
    switch (level) {
        case 3:
            return {Rider::Son};
        case 5:
            return {Rider::Mother};
        case 8:
            return {Rider::Mother, Rider::Daughter, Rider::Son};
        default:
            return {};
    }
}

void CarPlayer::setBody(float drag, bool kinematic) {
    if (auto* body = GM->Car->get<Body>()) {
        body->setDrag(drag);
        body->setKinematic(kinematic);
    }
}

void CarPlayer::EnterInCar() {
    GM->GuiOff();
    GM->playInterface().takeControls();
    GM->ImageFade();
    if (auto* marker = SitPlayer->get<MinimapMarker>()) marker->setEnabled(false);
    // The exchange waits kEnterDelay so that it happens behind the fade started above.
    invoke<&CarPlayer::EnteringInCar>(kEnterDelay);
}

void CarPlayer::EnteringInCar() {
    GM->PlayerCar();
    GM->CarControls();
    GM->GuiOn();
    if (auto* vehicle = GM->Car->get<VehicleController>()) vehicle->setEnabled(true);
    // Reverses the parked state: drag goes from 5 back to 0.05, and a body that Freeze() made
    // kinematic can move again.
    setBody(kDrivingDrag, false);
    const int level = GM->Level;
    // NextParticle is indexed by level number. With 4 entries, level 3 lights the last marker and
    // level 5 lights none.
    if (level >= 0 && level < static_cast<int>(NextParticle.size()))
        if (GameObject* marker = NextParticle[level].get()) marker->setActive(true);
    SitPlayer->setActive(false);
    GM->playInterface().showCarInButton(false);
    SidePlayers* seats = sidePlayersOf(*GM);
    // Without SidePlayers the riders still go through getIn(), with an empty seat reference.
    for (Rider r : riders(level)) {
        if (r == Rider::Son) getIn(GM->Son, seats ? seats->CarSon : ObjectRef());
        if (r == Rider::Mother) getIn(GM->Mother, seats ? seats->CarMother : ObjectRef());
        if (r == Rider::Daughter) getIn(GM->Daughter, seats ? seats->CarDaughter : ObjectRef());
    }
    if (GameObject* t = temp.get()) t->setActive(true);
}

void CarPlayer::OutOfCar() {
    if (auto* body = GM->Car->get<Body>()) body->setDrag(kParkedDrag);
    GM->cameras().toFoot();
    if (GameObject* player = GM->selectedPlayer()) {
        // Placed before being switched on, so the character does not come alive at its old spot.
        // Without OutPosition it reappears where it was.
        if (GameObject* out = OutPosition.get()) player->setPosition(out->position());
        player->setActive(true);
        GM->mapFollows(player);
    }
    GM->CharacterControls();
    invoke<&CarPlayer::Freeze>(kFreezeDelay);
}

void CarPlayer::Freeze() {
    if (auto* body = GM->Car->get<Body>()) body->setKinematic(true);
}

void CarPlayer::EnterInTruck() {
    GM->GuiOff();
    GM->ImageFade();
    // No truck is drivable: after the fade nothing follows and the interface stays hidden.
}

}  // namespace fd
