#pragma once
// A canteen food menu. Each food button buys one item at its price: the item appears on the tray,
// the coins leave the balance, the menu closes and the selected character carries the tray. The
// first menu (canteen lunch) sells at 50 / 100 / any other price, the second (sports day) at
// 100 / 200 / any other price. A purchase is refused, with the menu left open, when the balance
// is short (the not-enough-coins note shows) or when the menu is set up for neither level.
#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class BuyFood : public Behaviour {
public:
    ObjectRef ChezBurger;
    ObjectRef ZingerBurger;
    ObjectRef Pizza;
    ObjectRef DoubleChezBurger;
    ObjectRef DoubleZingerBurger;
    ObjectRef DoublePizza;
    ObjectRef Tray;
    Ref<GameManager> GM;
    bool Level4 = false;
    bool Level9 = false;
    // Shown when the balance is short of a price, as the character shop does.
    ObjectRef NotEnoughCoins;
    // The level's next step, switched on by a purchase (the table to eat at, the way out).
    ObjectRef Next;

    static void describe(Schema<BuyFood>& s);

    // Bound to each food button with the item's price in coins.
    void BuyTheFood(int Price);

    void started() override;

private:
    GameObject* itemFor(int price) const;
};

}  // namespace fd
