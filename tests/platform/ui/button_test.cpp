// Which presses reach a button, and what a scrollbar hands to its bindings.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scrollbar.h"

namespace fd {
namespace {

// Stands at the far end of a binding and keeps what arrived: the call count tells whether a
// binding ran at all, the sum and the last value tell what it passed.
class Counter : public Behaviour {
public:
    int total = 0;
    int calls = 0;
    // Lies outside the 0..1 a scrollbar passes on, so a Take that never ran cannot be mistaken for
    // one that passed 0.
    float last = -1;
    // Bindings find operations by these names, not by the C++ methods. "Subtract" is not among
    // them, which the logging test below depends on.
    static void describe(Schema<Counter>& s) { s.op("Add", &Counter::Add).op("Take", &Counter::Take); }
    void Add(int n) {
        total += n;
        ++calls;
    }
    void Take(float v) {
        last = v;
        ++calls;
    }
};
// Leaving `arg` empty lets the caller's own value through, as the scrollbar test shows; a filled
// one is a constant that is passed instead. The type is the name given to registerType, so that
// has to match too.
BoundCall bind(GameObject& target, const char* call, CallArg arg = {}) {
    BoundCall b;
    b.target = target;
    b.type = "Counter";
    b.call = call;
    b.arg = std::move(arg);
    return b;
}

// Members are initialised in the order they are declared, and that order matters here: the type is
// registered before a Counter is added, the world exists before its objects, and each parent
// before its child.
struct PressFixture {
    const TypeInfo* counterType = registerType<Counter>("Counter");
    World world;
    GameObject& canvas = world.create("Canvas");
    GameObject& group = world.create("Group", &canvas);
    GameObject& panel = world.create("Panel", &group);
    GameObject& object = world.create("Ok", &panel);
    Counter* counter = object.add<Counter>();
    Button* button = object.add<Button>();
    CanvasGroup* groupAbove = group.add<CanvasGroup>();

    PressFixture() {
        canvas.add<Canvas>();
        button->onClick.push_back(bind(object, "Add", 3));
        // The frame runs before a case changes anything, so press() has to notice each change
        // without another frame to help it.
        world.frame(0.016f);
    }
};

TEST(ButtonPress, ReachesTheButtonOnlyWhenNothingStopsIt) {
    struct Case {
        const char* name;
        std::function<void(PressFixture&)> change;
        const char* refusal;  // empty when the press goes through
    };
    // A refusal is only a part of the full message. With the parent inactive it still gives the
    // path of the button, not of the panel that was switched off.
    const Case cases[] = {
        {"nothing in the way", [](PressFixture&) {}, ""},
        {"button inactive", [](PressFixture& f) { f.object.setActive(false); },
         "/Canvas/Group/Panel/Ok is not active"},
        {"parent inactive", [](PressFixture& f) { f.panel.setActive(false); },
         "/Canvas/Group/Panel/Ok is not active"},
        {"component disabled", [](PressFixture& f) { f.button->setEnabled(false); },
         "its Button is disabled"},
        {"not interactable", [](PressFixture& f) { f.button->interactable = false; }, "is not interactable"},
        {"group above not interactable", [](PressFixture& f) { f.groupAbove->interactable = false; },
         "is covered by a group that is not interactable"},
        {"group on the button not interactable",
         [](PressFixture& f) { f.object.add<CanvasGroup>()->interactable = false; },
         "is covered by a group that is not interactable"},
        {"group faded out but interactable", [](PressFixture& f) { f.groupAbove->alpha = 0; }, ""},
        {"game frozen", [](PressFixture& f) { f.world.time().scale = 0; }, ""},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh world, since a disabled button or a stopped clock would
        // otherwise carry over into the next one.
        PressFixture f;
        c.change(f);
        std::string why = f.button->whyNotPressable();
        bool pressed = f.button->press();
        if (*c.refusal == 0) {
            EXPECT_EQ(why, "") << c.name;
            EXPECT_TRUE(pressed) << c.name;
            EXPECT_EQ(f.counter->total, 3) << c.name;
        } else {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.name << ": " << why;
            EXPECT_FALSE(pressed) << c.name;
            EXPECT_EQ(f.counter->calls, 0) << c.name << ": a refused press runs nothing";
        }
    }
}

TEST(ButtonPress, RunsEveryBindingInOrderAndPlaysItsClick) {
    PressFixture f;
    f.button->clickSound = "click";
    f.button->clickVolume = 0.6f;
    std::vector<std::pair<std::string, float>> played;
    // The clip arrives as a view, so it is copied into a string to be kept beyond the call.
    f.world.setSoundSink([&](std::string_view clip, float v) { played.emplace_back(std::string(clip), v); });
    // A binding whose target is gone is skipped, and the ones after it still run, in order.
    Counter* other = f.panel.add<Counter>();
    f.button->onClick.push_back(bind(f.panel, "Add", 10));
    f.button->onClick.push_back(bind(f.object, "Add", 100));
    // The empty binding goes in second place, giving Add 3, nothing, Add 10 on the panel, Add 100.
    // The button's own counter ends at 3 + 100 = 103 and the panel's at 10.
    f.button->onClick.insert(f.button->onClick.begin() + 1, BoundCall{});
    ASSERT_TRUE(f.button->press());
    EXPECT_EQ(f.counter->total, 103);
    EXPECT_EQ(other->total, 10);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].first, "click");
    EXPECT_FLOAT_EQ(played[0].second, 0.6f);
}

TEST(ButtonPress, ABindingToAnOperationItsTargetsTypeLacksIsLoggedOnce) {
    PressFixture f;
    // Built in code, so no scene load checked it.
    f.button->onClick.push_back(bind(f.object, "Subtract", 1));
    // Drops what the set-up may have logged, so that only lines from the two presses are counted.
    log::clearRecord();
    ASSERT_TRUE(f.button->press());
    ASSERT_TRUE(f.button->press());
    int told = 0;
    for (const LogLine& line : log::record())
        told += line.text.find("Counter has no operation \"Subtract\"") != std::string::npos;
    // Two presses meet the bad binding twice but leave one line. The good binding ran both times,
    // hence 3 + 3 = 6 below.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(log::contains("its target is gone")) << "the target is there; its type lacks the name";
    EXPECT_EQ(f.counter->total, 6) << "the binding before it still runs";
}

TEST(ScrollbarBindings, PassTheNewValueUnlessTheyHoldTheirOwn) {
    registerType<Counter>("Counter");
    World world;
    GameObject& o = world.create("Bar");
    Counter* given = o.add<Counter>();
    GameObject& fixed = world.create("Fixed");
    Counter* constant = fixed.add<Counter>();
    Scrollbar* bar = o.add<Scrollbar>();
    bar->onValueChanged.push_back(bind(o, "Take"));
    bar->onValueChanged.push_back(bind(fixed, "Take", 0.9f));
    world.frame(0.016f);

    struct Step {
        float set;
        float value;  // after the set
        float passed;
        int calls;  // of each binding, so far
    };
    // The call counts run on from step to step because the bar and both counters are shared by all
    // of them. Repeating 0.4 leaves the count at 1, while 1.7 is first cut to 1.0 and then passed
    // on, making it 2.
    const Step steps[] = {
        {0.4f, 0.4f, 0.4f, 1},
        {0.4f, 0.4f, 0.4f, 1},  // the same value again changes nothing
        {1.7f, 1.0f, 1.0f, 2},  // kept in 0..1
        {-3.0f, 0.0f, 0.0f, 3},
    };
    for (const auto& s : steps) {
        bar->setValue(s.set);
        EXPECT_FLOAT_EQ(bar->value, s.value) << s.set;
        EXPECT_FLOAT_EQ(given->last, s.passed) << s.set;
        EXPECT_EQ(given->calls, s.calls) << s.set;
        EXPECT_FLOAT_EQ(constant->last, 0.9f) << s.set;
        EXPECT_EQ(constant->calls, s.calls) << s.set;
    }
    // Bound from a button, by name, with the value as the constant: the way scenes wire them.
    EXPECT_TRUE(bar->call("SetValue", CallArg(0.25f)));
    EXPECT_FLOAT_EQ(given->last, 0.25f);
}

}  // namespace
}  // namespace fd
