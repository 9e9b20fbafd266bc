#pragma once
// The objects the family holds in their hands, by kind, kept together on one object so the scenes
// can find them; nothing switches them from here.
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class HandPicks : public Behaviour {
public:
    struct ThingsInHands {
        std::vector<ObjectRef> Bag;
        std::vector<ObjectRef> Food;
        std::vector<ObjectRef> Cake;
        std::vector<ObjectRef> CanteenFood;
        std::vector<ObjectRef> Book;
        std::vector<ObjectRef> Broom;

        static void describe(Schema<ThingsInHands>& s) {
            s.field("Bag", &ThingsInHands::Bag)
                .field("Food", &ThingsInHands::Food)
                .field("Cake", &ThingsInHands::Cake)
                .field("CanteenFood", &ThingsInHands::CanteenFood)
                .field("Book", &ThingsInHands::Book)
                .field("Broom", &ThingsInHands::Broom);
        }
    };

    ThingsInHands TIH;

    static void describe(Schema<HandPicks>& s) { s.field("TIH", &HandPicks::TIH); }
};

}  // namespace fd
