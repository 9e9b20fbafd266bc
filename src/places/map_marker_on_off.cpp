/*
 * Shows and hides minimap markers by enabling or disabling the marker component on each listed
 * object. Both operations share one helper and are registered by name, so they can also be called
 * after the start.
 */
#include "places/map_marker_on_off.h"

#include "platform/ui/minimap.h"

namespace fd {

namespace {
void showMarkers(const std::vector<ObjectRef>& objects, bool on) {
    // An entry with no object, or whose object has no marker, is passed over.
    for (auto& o : objects)
        if (GameObject* object = o.get())
            if (auto* marker = object->get<MinimapMarker>()) marker->setEnabled(on);
}
}  // namespace

void MapMarkerOnOff::describe(Schema<MapMarkerOnOff>& s) {
    s.field("Enables", &MapMarkerOnOff::Enables)
        .field("Disables", &MapMarkerOnOff::Disables)
        .op("EnableObjects", &MapMarkerOnOff::EnableObjects)
        .op("DisableObjects", &MapMarkerOnOff::DisableObjects);
}

void MapMarkerOnOff::started() {
    EnableObjects();
    DisableObjects();
}

void MapMarkerOnOff::EnableObjects() {
    showMarkers(Enables, true);
}

void MapMarkerOnOff::DisableObjects() {
    showMarkers(Disables, false);
}

}  // namespace fd
