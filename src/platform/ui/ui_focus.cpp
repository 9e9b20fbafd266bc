#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_test.h"

namespace fd {
namespace {

// How often the focus looks again at what can be reached when nothing it hears of has changed:
// a group turned non-interactable or a panel moved over a button tells no one.
constexpr int kLookEvery = 10;

// Buttons whose rows are this close (a share of the screen's height) count as one row.
constexpr float kRowSlack = 0.05f;

constexpr Key kArrowKeys[] = {Key::Up,    Key::Down,    Key::Left,    Key::Right,
                              Key::PadUp, Key::PadDown, Key::PadLeft, Key::PadRight};

bool contains(const std::vector<ComponentId>& ids, ComponentId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

Button* UiFocus::focused() const {
    return focused_.get();
}

const Button* UiFocus::shown() const {
    const Button* b = focused_.get();
    return b && b->whyNotPressable().empty() ? b : nullptr;
}

void UiFocus::buttonLive(Button& button) {
    if (std::find(live_.begin(), live_.end(), Ref<Button>(&button)) == live_.end())
        live_.emplace_back(&button);
    liveChanged_ = true;
}

void UiFocus::buttonGone(Button& button) {
    std::erase(live_, Ref<Button>(&button));
    liveChanged_ = true;
}

std::vector<UiFocus::Candidate> UiFocus::candidates(World& world, bool keyed, bool& arrows) {
    std::erase_if(live_, [](const Ref<Button>& r) { return !r; });
    // A key pressed looks at every button in the scene: one shown this very frame is not live
    // (reported) until later in the frame, and a press must not miss it.
    std::vector<Button*> all;
    if (keyed)
        all = world.findAll<Button>();
    else
        for (const auto& r : live_) all.push_back(r.get());
    std::vector<Button*> pressable;
    for (Button* b : all)
        if (b->inputButton.empty() && canvasOf(b->object()) && b->whyNotPressable().empty())
            pressable.push_back(b);
    std::vector<Candidate> found;
    for (Button* b : reachableButtons(world, pressable, screen_)) {
        const ScreenRect r = screenRectOf(b->object(), screen_);
        found.push_back({b, r, {r.x + r.width / 2, r.y + r.height / 2}});
    }
    arrows = std::any_of(found.begin(), found.end(),
                         [](const Candidate& c) { return canvasOf(c.button->object())->arrowFocus; });
    if (arrows)
        std::erase_if(found, [](const Candidate& c) { return !canvasOf(c.button->object())->arrowFocus; });
    // Reading order: rows from the top of the screen down (y counts up), each from the left.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        const float ta = std::round(a.rect.y + a.rect.height), tb = std::round(b.rect.y + b.rect.height);
        if (ta != tb) return ta > tb;
        return a.middle.x < b.middle.x;
    });
    return found;
}

UiFocus::Move UiFocus::requestedMove(bool arrows, float dt) {
    const bool shift = input_.key(Key::LeftShift) || input_.key(Key::RightShift);
    if (input_.keyDown(Key::Tab) || input_.keyDown(Key::PadLeftShoulder))
        return shift && input_.keyDown(Key::Tab) ? Move::Previous : Move::Next;
    if (!arrows) {
        repeating_ = Key::Escape;
        return Move::None;
    }
    auto moveOf = [](Key k) {
        switch (k) {
            case Key::Up:
            case Key::PadUp:
                return Move::Up;
            case Key::Down:
            case Key::PadDown:
                return Move::Down;
            case Key::Left:
            case Key::PadLeft:
                return Move::Left;
            default:
                return Move::Right;
        }
    };
    for (Key k : kArrowKeys)
        if (input_.keyDown(k)) {
            repeating_ = k;
            heldFor_ = 0;
            nextRepeat_ = kRepeatAfter;
            return moveOf(k);
        }
    if (repeating_ == Key::Escape || !input_.key(repeating_)) {
        repeating_ = Key::Escape;
        return Move::None;
    }
    heldFor_ += dt;
    if (heldFor_ < nextRepeat_) return Move::None;
    nextRepeat_ += kRepeatEvery;
    return moveOf(repeating_);
}

Button* UiFocus::step(const std::vector<Candidate>& among, const Button* from, Move move, float rowSlack) {
    if (among.empty()) return nullptr;
    const auto at =
        std::find_if(among.begin(), among.end(), [&](const Candidate& c) { return c.button == from; });
    if (at == among.end()) return among.front().button;
    const auto i = static_cast<std::size_t>(at - among.begin());
    if (move == Move::Next) return among[(i + 1) % among.size()].button;
    if (move == Move::Previous) return among[(i + among.size() - 1) % among.size()].button;
    const Vec2 way = move == Move::Up     ? Vec2{0, 1}
                     : move == Move::Down ? Vec2{0, -1}
                     : move == Move::Left ? Vec2{-1, 0}
                                          : Vec2{1, 0};
    // Buttons in line with this one (overlapping it across the way) come first: the nearest row
    // or column of them that way, and in it the one nearest straight on, so a step down from a wide
    // button lands on the row below it and a step right stays on its row. With none in line, the
    // nearest within 45 degrees of that way, a step sideways counting double. Nothing that way
    // keeps the focus where it is.
    const bool vertical = way.y != 0;
    auto along = [&](const Candidate& c) {
        const Vec2 d = c.middle - at->middle;
        return d.x * way.x + d.y * way.y;
    };
    auto across = [&](const Candidate& c) {
        const Vec2 d = c.middle - at->middle;
        return std::fabs(d.x * way.y - d.y * way.x);
    };
    auto inLine = [&](const Candidate& c) {
        const ScreenRect& a = at->rect;
        const ScreenRect& b = c.rect;
        // Edges that only touch (buttons side by side on the row below) are not in line.
        const float overlap = vertical ? std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x)
                                       : std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        return overlap > 1;
    };
    float nearest = std::numeric_limits<float>::max();
    for (const Candidate& c : among)
        if (c.button != from && along(c) > 1 && inLine(c)) nearest = std::min(nearest, along(c));
    const bool anyInLine = nearest != std::numeric_limits<float>::max();
    Button* best = at->button;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : among) {
        if (c.button == from || along(c) <= 1) continue;
        if (anyInLine && (!inLine(c) || along(c) > nearest + rowSlack)) continue;
        if (!anyInLine && across(c) > along(c)) continue;
        const float score = anyInLine ? across(c) : along(c) + 2 * across(c);
        if (score < bestScore) {
            bestScore = score;
            best = c.button;
        }
    }
    return best;
}

void UiFocus::beginFrame(World& world) {
    const bool pressKeyDown = input_.keyDown(Key::Return) || input_.keyDown(Key::Space) ||
                              input_.keyDown(Key::PadA) || input_.keyDown(Key::PadY);
    bool moveKeyDown = input_.keyDown(Key::Tab) || input_.keyDown(Key::PadLeftShoulder);
    bool keyWentDown = pressKeyDown || moveKeyDown;
    for (Key k : kArrowKeys) keyWentDown = keyWentDown || input_.keyDown(k);
    // Held arrows steer the player in play: only where they steer the focus is each frame looked at.
    for (Key k : kArrowKeys) moveKeyDown = moveKeyDown || (arrows_ ? input_.key(k) : input_.keyDown(k));
    if (!liveChanged_ && !pressKeyDown && !moveKeyDown && ++framesSinceLook_ < kLookEvery) return;
    framesSinceLook_ = 0;
    liveChanged_ = false;

    bool arrows = false;
    const std::vector<Candidate> now = candidates(world, keyWentDown, arrows);
    std::vector<ComponentId> ids;
    for (const Candidate& c : now) ids.push_back(c.button->id());

    Button* focus = focused_.get();
    const bool focusReachable = focus && contains(ids, focus->id());
    Button* chosen = focusReachable ? focus : nullptr;
    // A focusFirst button that has just come within reach takes the focus.
    for (const Candidate& c : now)
        if (c.button->focusFirst && !contains(reachable_, c.button->id()) && c.button != focus) {
            chosen = c.button;
            break;
        }
    if (!chosen) {
        for (const Candidate& c : now)
            if (c.button->focusFirst) {
                chosen = c.button;
                break;
            }
        if (!chosen && arrows && !now.empty()) chosen = now.front().button;
    }
    reachable_ = std::move(ids);
    arrows_ = arrows;

    const Move move = requestedMove(arrows, world.time().unscaledDeltaTime);
    if (move != Move::None) chosen = step(now, chosen, move, kRowSlack * screen_.y);
    focused_ = Ref<Button>(chosen);

    const bool press =
        arrows ? input_.keyDown(Key::Return) || input_.keyDown(Key::Space) || input_.keyDown(Key::PadA)
               : input_.keyDown(Key::Return) || input_.keyDown(Key::PadY);
    if (press && chosen) chosen->press();
}

}  // namespace fd
