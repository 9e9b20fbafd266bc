#pragma once
// A scrollbar with a value in 0..1; setting a different value runs its bound calls, each given the
// new value unless the binding has its own constant.
#include <vector>

#include "platform/core/bound_call.h"
#include "platform/core/reflect.h"

namespace fd {

class Scrollbar : public Component {
public:
    float value = 0;
    bool interactable = true;
    std::vector<BoundCall> onValueChanged;

    static void describe(Schema<Scrollbar>& s) {
        s.field("value", &Scrollbar::value)
            .field("interactable", &Scrollbar::interactable)
            .field("onValueChanged", &Scrollbar::onValueChanged)
            .op("SetValue", &Scrollbar::setValue);
    }
    void setValue(float v);
};

}  // namespace fd
