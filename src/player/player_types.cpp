/*
 * Registers the behaviours of the player folder with the reflection layer, each under a string
 * that matches its class name.
 */
#include "player/player_types.h"

#include "platform/core/reflect.h"
#include "player/car_dashboard.h"
#include "player/car_player.h"
#include "player/chair_back.h"
#include "player/first_car_entry.h"
#include "player/get_player.h"
#include "player/jumper.h"
#include "player/move_mouse.h"
#include "player/out_of_car.h"
#include "player/player_animation_c.h"
#include "player/player_control.h"
#include "player/player_input_controller_c.h"
#include "player/player_move.h"
#include "player/player_rotate.h"
#include "player/rpg_camera.h"
#include "player/sit_here.h"
#include "player/sit_player.h"
#include "player/vehicle_camera.h"
#include "player/vehicle_controller.h"

namespace fd {

// Runs only when called and keeps no record of having run, so a second call would hand the same
// names to registerType again.
void registerPlayerTypes() {
    // The name is written out apart from the template argument: renaming a class leaves its
    // registered name as it was until the string is changed too, and a mistyped string still
    // compiles.
    registerType<PlayerMove>("PlayerMove");
    registerType<PlayerInputControllerC>("PlayerInputControllerC");
    registerType<PlayerAnimationC>("PlayerAnimationC");
    registerType<PlayerControl>("PlayerControl");
    registerType<PlayerRotate>("PlayerRotate");
    registerType<MoveMouse>("MoveMouse");
    registerType<RPGCamera>("RPGCamera");
    registerType<VehicleController>("VehicleController");
    registerType<VehicleCamera>("VehicleCamera");
    registerType<CarDashboard>("CarDashboard");
    registerType<CarPlayer>("CarPlayer");
    registerType<OutOfCar>("OutOfCar");
    registerType<GetPlayer>("GetPlayer");
    registerType<SitPlayer>("SitPlayer");
    registerType<SitHere>("SitHere");
    registerType<ChairBack>("ChairBack");
    registerType<Jumper>("Jumper");
    registerType<FirstCarEntry>("FirstCarEntry");
}

}  // namespace fd
