/*
 * Touching a volume tagged "Cloth" shows the button and keeps that object in temp; ChangingCloth()
 * then starts the timed change on it. The outfit and the marker to light both follow from the game
 * manager's level, through levelChange().
 */
#include "wardrobe/my_player.h"

#include "platform/bodies/volume.h"
#include "platform/core/world.h"
#include "wardrobe/outfit.h"

namespace fd {

namespace {
constexpr const char* kWardrobeTag = "Cloth";
}  // namespace

void MyPlayer::describe(Schema<MyPlayer>& s) {
    s.field("PC", &MyPlayer::PC)
        .field("ClothButton", &MyPlayer::ClothButton)
        .field("GM", &MyPlayer::GM)
        .field("particle", &MyPlayer::particle)
        .field("temp", &MyPlayer::temp)
        .field("next0", &MyPlayer::next0)
        .field("next9", &MyPlayer::next9)
        .field("next11", &MyPlayer::next11)
        .field("next14", &MyPlayer::next14)
        .op("ChangingCloth", &MyPlayer::ChangingCloth)
        .op("ChangeClothes", &MyPlayer::ChangeClothes);
}

// The marker comes back as a pointer to member, which the caller applies to its own object. Level
// 3 gives outfit 1 and next0; a level without a case, such as the -1 passed when there is no game
// manager, gives outfit 0 and next14.
MyPlayer::LevelChange MyPlayer::levelChange(int level) {
    switch (level) {
        case 3:
            return {1, &MyPlayer::next0};
        case 9:
            return {0, &MyPlayer::next9};
        case 11:
            return {2, &MyPlayer::next11};
        default:
            return {0, &MyPlayer::next14};
    }
}

void MyPlayer::started() {
    // A manager that is already set is kept; the lookup only fills an empty reference.
    if (!GM) GM = GameManager::in(world());
}

void MyPlayer::triggerStay(GameObject& other) {
    if (other.tag() != kWardrobeTag) return;
    if (GameObject* button = ClothButton.get()) button->setActive(true);
    temp = other;
}

void MyPlayer::triggerExit(GameObject& other) {
    if (other.tag() != kWardrobeTag) return;
    if (GameObject* button = ClothButton.get()) button->setActive(false);
}

void MyPlayer::ChangingCloth() {
    startRoutine(DelayInChange());
}

void MyPlayer::ChangeClothes(int ClothNumber) {
    int id = wardrobeCharacter();
    // An index outside PC, negative included, leaves the outfit as it is.
    if (id < 0 || static_cast<std::size_t>(id) >= PC.size()) return;
    const PlayersClothes& c = PC[static_cast<std::size_t>(id)];
    putOnOutfit(c.PlayerMesh.get(), c.Clothes, ClothNumber);
}

Routine MyPlayer::DelayInChange() {
    // The wardrobe loses its trigger at once so it cannot offer the button again while the change
    // plays, and is taken away when the change is over.
    ObjectRef wardrobe = temp;
    // Works on the local copy, since triggerStay() may point temp at another wardrobe during the
    // waits below.
    if (GameObject* w = wardrobe.get())
        for (BoxVolume* box : w->getAll<BoxVolume>()) box->setEnabled(false);
    if (GameObject* button = ClothButton.get()) button->setActive(false);
    if (GameObject* effect = particle.get()) effect->setActive(true);
    co_await seconds(1.0f);
    LevelChange change = levelChange(GM ? GM->Level : -1);
    ChangeClothes(change.outfit);
    if (GameObject* marker = (this->*change.marker).get()) marker->setActive(true);
    co_await seconds(0.5f);
    if (GameObject* effect = particle.get()) effect->setActive(false);
    // Reached 1.5 s after the start, half a second after the outfit change; the handle is resolved
    // again because the object may have gone meanwhile.
    if (GameObject* w = wardrobe.get()) world().remove(*w);
}

}  // namespace fd
