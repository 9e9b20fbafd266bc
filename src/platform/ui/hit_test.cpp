#include "platform/ui/hit_test.h"

#include <algorithm>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/touch_stick.h"

namespace fd {
namespace {

bool passesHits(const GameObject& o) {
    if (auto* g = o.get<CanvasGroup>()) return !g->interactable || !g->blocksRaycasts;
    return false;
}

bool takesHit(const GameObject& o) {
    for (auto* image : o.getAll<Image>())
        if (image->isEnabled()) return true;
    for (auto* button : o.getAll<Button>())
        if (button->isEnabled()) return true;
    for (auto* bar : o.getAll<Scrollbar>())
        if (bar->isEnabled()) return true;
    for (auto* stick : o.getAll<TouchStick>())
        if (stick->isEnabled()) return true;
    return false;
}

// The object that takes a hit at the point, searched in reverse drawing order; null if none.
const GameObject* hitIn(const GameObject& o, Vec2 point, Vec2 screen) {
    if (!o.activeSelf() || o.removalPending() || passesHits(o)) return nullptr;
    const auto& children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const GameObject* hit = hitIn(**it, point, screen)) return hit;
    if (takesHit(o) && screenRectOf(o, screen).contains(point)) return &o;
    return nullptr;
}

}  // namespace

Button* buttonAt(World& world, Vec2 point, Vec2 screen) {
    return uiTargetAt(world, point, screen).button;
}

UiTarget uiTargetAt(World& world, Vec2 point, Vec2 screen) {
    // Root canvases only: a canvas nested in another is laid out and drawn as part of it.
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findAll<Canvas>())
        if (canvasOf(c->object()) == c) canvases.push_back(c);
    // findAll lists in drawing order; a stable sort keeps it among canvases of equal order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const GameObject& root = (*it)->object();
        bool blockedAbove = false;
        for (const GameObject* p = root.parent(); p; p = p->parent())
            if (passesHits(*p)) blockedAbove = true;
        if (blockedAbove) continue;
        const GameObject* hit = hitIn(root, point, screen);
        if (!hit) continue;
        for (const GameObject* o = hit; o; o = o->parent()) {
            if (auto* button = o->get<Button>()) {
                if (!button->whyNotPressable().empty()) return {};
                return {button, nullptr, nullptr};
            }
            if (auto* bar = o->get<Scrollbar>()) {
                if (!bar->isEnabled() || !bar->interactable) return {};
                return {nullptr, bar, nullptr};
            }
            if (auto* stick = o->get<TouchStick>()) {
                if (!stick->isEnabled()) return {};
                return {nullptr, nullptr, stick};
            }
        }
        return {};
    }
    return {};
}

}  // namespace fd
