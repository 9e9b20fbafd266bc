/*
 * Registers the place behaviours with the reflection system, each under a fixed name. The shared
 * bases DoorVolume and OpenWhileInFront are not registered; only the concrete doors built on them
 * are.
 */
#include "places/place_types.h"

#include "places/button_spot.h"
#include "places/close_object.h"
#include "places/cutaway.h"
#include "places/door_leaf.h"
#include "places/door_manager.h"
#include "places/fridge.h"
#include "places/hide_me.h"
#include "places/inside_door.h"
#include "places/look_here.h"
#include "places/look_me.h"
#include "places/main_door.h"
#include "places/map_marker_on_off.h"
#include "places/object_off.h"
#include "places/on_off.h"
#include "places/outside_door.h"
#include "platform/core/reflect.h"

namespace fd {

// The string is the registered name and does not follow the class name: renaming a class leaves it
// alone, while editing the string changes what the type is known by. A new behaviour needs a line
// here and its include above.
void registerPlaceTypes() {
    registerType<CloseObject>("CloseObject");
    registerType<ObjectOff>("ObjectOff");
    registerType<OnOff>("OnOff");
    registerType<ButtonSpot>("ButtonSpot");
    registerType<HideMe>("HideMe");
    registerType<Cutaway>("Cutaway");
    registerType<LookHere>("LookHere");
    registerType<LookMe>("LookMe");
    registerType<MapMarkerOnOff>("MapMarkerOnOff");
    registerType<DoorManager>("DoorManager");
    registerType<OutsideDoor>("OutsideDoor");
    registerType<InsideDoor>("InsideDoor");
    registerType<MainDoor>("MainDoor");
    registerType<Fridge>("Fridge");
    registerType<DoorLeaf>("DoorLeaf");
}

}  // namespace fd
