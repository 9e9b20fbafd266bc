#include "canteen/buy_food.h"

#include "canteen/carrying.h"
#include "platform/core/world.h"

namespace fd {

void BuyFood::describe(Schema<BuyFood>& s) {
    s.field("ChezBurger", &BuyFood::ChezBurger)
        .field("ZingerBurger", &BuyFood::ZingerBurger)
        .field("Pizza", &BuyFood::Pizza)
        .field("DoubleChezBurger", &BuyFood::DoubleChezBurger)
        .field("DoubleZingerBurger", &BuyFood::DoubleZingerBurger)
        .field("DoublePizza", &BuyFood::DoublePizza)
        .field("Tray", &BuyFood::Tray)
        .field("GM", &BuyFood::GM)
        .field("Level4", &BuyFood::Level4)
        .field("Level9", &BuyFood::Level9)
        .field("NotEnoughCoins", &BuyFood::NotEnoughCoins)
        .field("Next", &BuyFood::Next)
        .op("BuyTheFood", &BuyFood::BuyTheFood);
}

void BuyFood::started() {
    GM = GameManager::in(world());
}

GameObject* BuyFood::itemFor(int price) const {
    if (Level4) {
        if (price == 100) return ZingerBurger.get();
        if (price == 50) return ChezBurger.get();
        return Pizza.get();
    }
    if (Level9) {
        if (price == 200) return DoubleZingerBurger.get();
        if (price == 100) return DoubleChezBurger.get();
        return DoublePizza.get();
    }
    return nullptr;
}

void BuyFood::BuyTheFood(int Price) {
    // A menu that serves nothing, or a price that would add coins, sells nothing.
    GameObject* item = itemFor(Price);
    if (!item || Price < 0) return;
    // A button pressed in the frame its menu opens comes before the menu has started.
    if (!GM) GM = GameManager::in(world());
    if (GM->levelEnd().balance() < Price) {
        NotEnoughCoins->setActive(true);
        return;
    }
    NotEnoughCoins->setActive(false);
    // Every item, the pizza too, comes on the tray the character is about to carry.
    item->setActive(true);
    Tray->setActive(true);
    GM->addToBalance(-static_cast<std::int64_t>(Price));
    if (GameObject* next = Next.get()) next->setActive(true);
    GM->playInterface().hidePopups();
    object().setActive(false);
    if (GameObject* parent = object().parent()) parent->setActive(false);
    setCarryingTray(GM->selectedPlayer(), true);
}

}  // namespace fd
