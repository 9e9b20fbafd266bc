#include "platform/ui/hit_test.h"

#include <algorithm>
#include <cstdint>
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
    for (const auto& c : o.components())
        if (c->isEnabled() && (typeCast<Image>(c.get()) || typeCast<Button>(c.get()) ||
                               typeCast<Scrollbar>(c.get()) || typeCast<TouchStick>(c.get())))
            return true;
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
    // Which canvases there are, and in what drawing order, changes only with the tree; finding
    // them walks every object of the scene, which the focus would otherwise do every few frames.
    static std::uint64_t foundAt = 0;
    static std::vector<Canvas*> found;
    if (foundAt == 0 || foundAt != world.treeRevision()) {
        found.clear();
        for (Canvas* c : world.findAll<Canvas>())
            if (canvasOf(c->object()) == c) found.push_back(c);
        foundAt = world.treeRevision();
    }
    std::vector<Canvas*> canvases = found;
    // findAll lists in drawing order; a stable sort keeps it among canvases of equal order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::reverse(canvases.begin(), canvases.end());
    return canvases;
}

bool blockedAbove(const Canvas& canvas) {
    for (const GameObject* p = canvas.object().parent(); p; p = p->parent())
        if (passesHits(*p)) return true;
    return false;
}

// What a hit on this object reaches: the nearest button, scrollbar or joystick place on it or
// above it, if that can be used now.
UiTarget targetOf(const GameObject& hit) {
    for (const GameObject* o = &hit; o; o = o->parent()) {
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

UiTarget targetAmong(const std::vector<Canvas*>& canvases, Vec2 point, Vec2 screen) {
    for (Canvas* canvas : canvases) {
        if (blockedAbove(*canvas)) continue;
        if (const GameObject* hit = hitIn(canvas->object(), point, screen)) return targetOf(*hit);
    }
    return {};
}

// Every object that can take a hit, in the order hitIn tries them, with its rectangle: the first
// of them under a point is what hitIn finds there.
struct HitTaker {
    const GameObject* object;
    ScreenRect rect;
};

void collectTakers(const GameObject& o, Vec2 screen, std::vector<HitTaker>& out) {
    if (!o.activeSelf() || o.removalPending() || passesHits(o)) return;
    const auto& children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) collectTakers(**it, screen, out);
    if (takesHit(o)) out.push_back({&o, screenRectOf(o, screen)});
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
    // The canvases are walked once for all the buttons rather than once for each.
    std::vector<HitTaker> takers;
    for (Canvas* canvas : canvasesByHitOrder(world))
        if (!blockedAbove(*canvas)) collectTakers(canvas->object(), screen, takers);
    for (Button* b : buttons) {
        const ScreenRect r = screenRectOf(b->object(), screen);
        const Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
        const auto hit = std::find_if(takers.begin(), takers.end(),
                                      [&](const HitTaker& t) { return t.rect.contains(middle); });
        if (hit != takers.end() && targetOf(*hit->object).button == b) out.push_back(b);
    }
    return out;
}

}  // namespace fd
