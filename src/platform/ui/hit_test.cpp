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

// Root canvases only, hit first first: a canvas nested in another is laid out and drawn as part of it.
std::vector<Canvas*> canvasesByHitOrder(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findAll<Canvas>())
        if (canvasOf(c->object()) == c) canvases.push_back(c);
    // findAll lists in drawing order; a stable sort keeps it among canvases of equal order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::reverse(canvases.begin(), canvases.end());
    return canvases;
}

UiTarget targetAmong(const std::vector<Canvas*>& canvases, Vec2 point, Vec2 screen) {
    for (Canvas* canvas : canvases) {
        const GameObject& root = canvas->object();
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

}  // namespace

Button* buttonAt(World& world, Vec2 point, Vec2 screen) {
    return uiTargetAt(world, point, screen).button;
}

UiTarget uiTargetAt(World& world, Vec2 point, Vec2 screen) {
    return targetAmong(canvasesByHitOrder(world), point, screen);
}

std::vector<Button*> reachableButtons(World& world, const std::vector<Button*>& buttons, Vec2 screen) {
    std::vector<Button*> out;
    if (buttons.empty()) return out;
    const std::vector<Canvas*> canvases = canvasesByHitOrder(world);
    for (Button* b : buttons) {
        const ScreenRect r = screenRectOf(b->object(), screen);
        const Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
        if (targetAmong(canvases, middle, screen).button == b) out.push_back(b);
    }
    return out;
}

}  // namespace fd
