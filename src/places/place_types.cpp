#include "places/place_types.h"

#include "places/button_spot.h"
#include "places/close_object.h"
#include "places/hide_me.h"
#include "places/look_here.h"
#include "places/look_me.h"
#include "places/map_marker_on_off.h"
#include "places/object_off.h"
#include "places/on_off.h"
#include "platform/core/reflect.h"

namespace fd {

void registerPlaceTypes() {
    registerType<CloseObject>("CloseObject");
    registerType<ObjectOff>("ObjectOff");
    registerType<OnOff>("OnOff");
    registerType<ButtonSpot>("ButtonSpot");
    registerType<HideMe>("HideMe");
    registerType<LookHere>("LookHere");
    registerType<LookMe>("LookMe");
    registerType<MapMarkerOnOff>("MapMarkerOnOff");
}

}  // namespace fd
