#pragma once
// The promotion buttons: each opens the store page of one of the publisher's other games, slot n
// using the n-th promoted store id of the settings.
#include <string>

#include "platform/core/reflect.h"

namespace fd {

class Promos : public Behaviour {
public:
    static constexpr int kSlots = 7;

    // The promoted games' store ids, read from the run's settings each time they are asked for.
    static const std::string& PROMO1_BUNDLE_ID();
    static const std::string& PROMO2_BUNDLE_ID();
    static const std::string& PROMO3_BUNDLE_ID();
    static const std::string& PROMO4_BUNDLE_ID();
    static const std::string& PROMO5_BUNDLE_ID();
    static const std::string& PROMO6_BUNDLE_ID();
    static const std::string& PROMO7_BUNDLE_ID();

    static void describe(Schema<Promos>& s);

    void PromoSlot1();
    void PromoSlot2();
    void PromoSlot3();
    void PromoSlot4();
    void PromoSlot5();
    void PromoSlot6();
    void PromoSlot7();
};

}  // namespace fd
