/*
 * Keeps the walker's target and the name of the awaited place in step through `sendTo`, which
 * start and arrival both use. `valueSaved` holds the index last sent to, and an arrival draws
 * until `randomNumber` differs from it.
 */
#include "characters/random_destinations.h"

#include "characters/nav_mesh_test.h"
#include "platform/core/world.h"

namespace fd {

void RandomDestinations::describe(Schema<RandomDestinations>& s) {
    s.field("Destination", &RandomDestinations::Destination)
        .field("valueSaved", &RandomDestinations::valueSaved)
        .field("randomNumber", &RandomDestinations::randomNumber)
        .field("DestinationName", &RandomDestinations::DestinationName);
}

void RandomDestinations::sendTo(int index) {
    if (index < 0 || index >= static_cast<int>(Destination.size())) return;
    ObjectRef place = Destination[static_cast<size_t>(index)];
    if (auto* walker = object().get<NavMeshTest>()) walker->Destination = place;
    // An empty entry leaves the walker without a place whose volume it could find.
    DestinationName = place ? place->name() : std::string();
}

void RandomDestinations::started() {
    if (Destination.empty()) return;
    int count = static_cast<int>(Destination.size());
    valueSaved = world().random().range(0, count);
    sendTo(valueSaved);
}

void RandomDestinations::triggerEnter(GameObject& other) {
    if (DestinationName.empty() || other.name() != DestinationName) return;
    int count = static_cast<int>(Destination.size());
    // With one place there is no other to draw.
    if (count < 2) return;
    while (randomNumber == valueSaved) randomNumber = world().random().range(0, count);
    // Equal again, so the next arrival has to draw. Starting at place 2 of 3 with `randomNumber`
    // still 0, the first arrival goes to 0 undrawn and the second draws until it gets 1 or 2.
    valueSaved = randomNumber;
    sendTo(randomNumber);
}

}  // namespace fd
