#pragma once
// A group over a UI subtree: its alpha multiplies the subtree's, and when not interactable no
// button below it can be pressed.
#include "platform/core/reflect.h"

namespace fd {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void describe(Schema<CanvasGroup>& s) {
        s.field("alpha", &CanvasGroup::alpha)
            .field("interactable", &CanvasGroup::interactable)
            .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

// The product of the alphas of the groups above and on the object.
float groupAlpha(const GameObject& object);
// False when a group on the object or above it is not interactable.
bool groupsAllowPress(const GameObject& object);

}  // namespace fd
