/*
 * Links seven promo buttons to seven store pages. Each PromoSlot operation fetches its identifier
 * from the settings at the moment of the press and hands it to openStorePageLink(). The slots have
 * separate methods because each is registered by name as an operation of its own.
 */
#include "economy/promos.h"

#include "economy/store_links.h"
#include "platform/runtime/services.h"

namespace fd {

namespace {
// Ties the number of buttons to the number of slots in the settings: changing one constant alone
// stops the build.
static_assert(Promos::kSlots == kPromoSlots);

const std::string& promoted(size_t slot) {
    // Slots count from 1 and the list from 0, so slot 7 reads index 6. Slot 0 must not be passed,
    // as the unsigned subtraction would wrap.
    return settings().promoStoreIds[slot - 1];
}
}  // namespace

void Promos::describe(Schema<Promos>& s) {
    s.op("PromoSlot1", &Promos::PromoSlot1)
        .op("PromoSlot2", &Promos::PromoSlot2)
        .op("PromoSlot3", &Promos::PromoSlot3)
        .op("PromoSlot4", &Promos::PromoSlot4)
        .op("PromoSlot5", &Promos::PromoSlot5)
        .op("PromoSlot6", &Promos::PromoSlot6)
        .op("PromoSlot7", &Promos::PromoSlot7);
}

const std::string& Promos::PROMO1_BUNDLE_ID() {
    return promoted(1);
}
const std::string& Promos::PROMO2_BUNDLE_ID() {
    return promoted(2);
}
const std::string& Promos::PROMO3_BUNDLE_ID() {
    return promoted(3);
}
const std::string& Promos::PROMO4_BUNDLE_ID() {
    return promoted(4);
}
const std::string& Promos::PROMO5_BUNDLE_ID() {
    return promoted(5);
}
const std::string& Promos::PROMO6_BUNDLE_ID() {
    return promoted(6);
}
const std::string& Promos::PROMO7_BUNDLE_ID() {
    return promoted(7);
}

void Promos::PromoSlot1() {
    openStorePageLink(PROMO1_BUNDLE_ID());
}
void Promos::PromoSlot2() {
    openStorePageLink(PROMO2_BUNDLE_ID());
}
void Promos::PromoSlot3() {
    openStorePageLink(PROMO3_BUNDLE_ID());
}
void Promos::PromoSlot4() {
    openStorePageLink(PROMO4_BUNDLE_ID());
}
void Promos::PromoSlot5() {
    openStorePageLink(PROMO5_BUNDLE_ID());
}
void Promos::PromoSlot6() {
    openStorePageLink(PROMO6_BUNDLE_ID());
}
void Promos::PromoSlot7() {
    openStorePageLink(PROMO7_BUNDLE_ID());
}

}  // namespace fd
