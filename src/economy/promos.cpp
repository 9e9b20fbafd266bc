#include "economy/promos.h"

#include "economy/store_links.h"
#include "platform/runtime/services.h"

namespace fd {

FD_COMPONENT(Promos);

void Promos::describe(Schema<Promos>& s) {
    s.op("PromoSlot1", &Promos::PromoSlot1)
        .op("PromoSlot2", &Promos::PromoSlot2)
        .op("PromoSlot3", &Promos::PromoSlot3)
        .op("PromoSlot4", &Promos::PromoSlot4)
        .op("PromoSlot5", &Promos::PromoSlot5)
        .op("PromoSlot6", &Promos::PromoSlot6)
        .op("PromoSlot7", &Promos::PromoSlot7);
}

const std::string& Promos::PROMO_BUNDLE_ID(int slot) {
    static_assert(kSlots == kPromoSlots);
    return settings().promoStoreIds.at(static_cast<size_t>(slot - 1));
}

void Promos::open(int slot) {
    openStorePageLink(PROMO_BUNDLE_ID(slot));
}

void Promos::PromoSlot1() {
    open(1);
}
void Promos::PromoSlot2() {
    open(2);
}
void Promos::PromoSlot3() {
    open(3);
}
void Promos::PromoSlot4() {
    open(4);
}
void Promos::PromoSlot5() {
    open(5);
}
void Promos::PromoSlot6() {
    open(6);
}
void Promos::PromoSlot7() {
    open(7);
}

}  // namespace fd
