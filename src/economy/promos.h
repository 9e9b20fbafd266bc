#pragma once
// The promotion buttons: each opens the store page of one of the publisher's other games, slot n
// using the n-th promoted store id of the settings.
#include <string>

#include "platform/core/reflect.h"

namespace fd {

class Promos : public Behaviour {
public:
    static constexpr int kSlots = 7;

    // Slot 1..7's store id as the settings give it.
    static const std::string& PROMO_BUNDLE_ID(int slot);

    static void describe(Schema<Promos>& s);

    void PromoSlot1();
    void PromoSlot2();
    void PromoSlot3();
    void PromoSlot4();
    void PromoSlot5();
    void PromoSlot6();
    void PromoSlot7();

private:
    static void open(int slot);
};

}  // namespace fd
