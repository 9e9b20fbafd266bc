#pragma once
// Counts seconds up from the moment its object starts and shows them whole (a stopwatch).
#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace fd {

class Counter : public Behaviour {
public:
    float timer = 0;
    Ref<Text> abc;

    static void describe(Schema<Counter>& s);

    void started() override;
    void update() override;
};

}  // namespace fd
