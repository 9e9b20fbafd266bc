// The lifecycle and frame order, proved by recording every callback into one list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace fd {
namespace {

// Points at the running test's list between SetUp and TearDown and is null otherwise, so a hook
// that fires outside that span records nothing.
std::vector<std::string>* gCalls = nullptr;

class Recorder : public Behaviour {
public:
    const char* label = "r";  // a literal: GCC 12 at -O3 misreads short string assignments
    void created() override { note("created"); }
    void enabled() override { note("enabled"); }
    void started() override { note("started"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void disabled() override { note("disabled"); }
    void removed() override { note("removed"); }
    void note(const char* what) {
        // The fixture's world outlives TearDown, which has already cleared the pointer, so hooks
        // fired while that world is destroyed must stop here.
        if (!gCalls) return;
        std::string entry = label;
        entry.append(":").append(what);
        gCalls->push_back(std::move(entry));
    }
};

class RecordingService : public Service {
public:
    void beginFrame(World&) override { note("input"); }
    void fixedStep(World&, float) override { note("physics"); }
    void draw(World&) override { note("draw"); }
    void endFrame(World&) override { note("end"); }
    void note(const char* w) {
        if (gCalls) gCalls->push_back(std::string("service:").append(w));
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    // Empties the list as it returns it, so each expectation sees just the calls made since the
    // previous take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    // Fixed steps fall on every other 1/100 s frame; these tests are about the rest of the frame.
    std::vector<std::string> takeWithoutFixed() {
        std::vector<std::string> out;
        // Drops entries that end in ":fixed"; a service's "service:physics" entry would stay.
        for (auto& c : take())
            if (!c.ends_with(":fixed")) out.push_back(c);
        return out;
    }
    // Declared before the world, so it is destroyed after it.
    std::vector<std::string> calls;
    World world;
};

TEST_F(LifecycleTest, OneFrameRunsItsStepsInOrder) {
    world.addService(std::make_unique<RecordingService>());
    auto& o = world.create("A");
    o.add<Recorder>()->label = "a";
    world.frame(0.02f);
    // A 0.02 s frame holds one fixed step, and the start-up hooks come before it in the same
    // frame. The second frame below shows they are not repeated.
    EXPECT_EQ(take(), (std::vector<std::string>{"service:input", "a:created", "a:enabled", "a:started",
                                                "a:fixed", "service:physics", "a:update", "a:late",
                                                "service:draw", "service:end"}));
    world.frame(0.02f);
    EXPECT_EQ(take(), (std::vector<std::string>{"service:input", "a:fixed", "service:physics", "a:update",
                                                "a:late", "service:draw", "service:end"}));
}

TEST_F(LifecycleTest, CreatedOnceWhenFirstActiveAndStartedOnceBeforeFirstUpdate) {
    // Made inactive, so the first frame passes without even the created hook.
    auto& o = world.create("A", nullptr, false);
    o.add<Recorder>();
    world.frame(0.01f);
    EXPECT_TRUE(takeWithoutFixed().empty()) << "an inactive object's components are not created";
    o.setActive(true);
    world.frame(0.01f);
    EXPECT_EQ(takeWithoutFixed(),
              (std::vector<std::string>{"r:created", "r:enabled", "r:started", "r:update", "r:late"}));
    o.setActive(false);
    // No frame has run since setActive(false): the disabled hook comes from inside that call.
    EXPECT_EQ(takeWithoutFixed(), (std::vector<std::string>{"r:disabled"}));
    o.setActive(true);
    world.frame(0.01f);
    // A second activation gives enabled again but neither created nor started, which belong to the
    // first one.
    EXPECT_EQ(takeWithoutFixed(), (std::vector<std::string>{"r:enabled", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, DisabledComponentsGetNoPerFrameCallsButAreCreated) {
    auto& o = world.create("A");
    auto* r = o.add<Recorder>();
    // Disabled before its first frame, the component still gets created, while enabled and started
    // wait until it is switched on.
    r->setEnabled(false);
    world.frame(0.01f);
    EXPECT_EQ(takeWithoutFixed(), (std::vector<std::string>{"r:created"}));
    r->setEnabled(true);
    world.frame(0.01f);
    EXPECT_EQ(takeWithoutFixed(), (std::vector<std::string>{"r:enabled", "r:started", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, ObjectActivatedDuringAFrameStartsInTheNextOne) {
    class Activator : public Behaviour {
    public:
        GameObject* other = nullptr;
        void update() override {
            if (other) other->setActive(true);
            // Cleared after use, so the activation is asked for in one update only.
            other = nullptr;
        }
    };
    auto& a = world.create("A");
    auto& b = world.create("B", nullptr, false);
    b.add<Recorder>()->label = "b";
    // The activation comes from an update, after this frame's start-up hooks have run, so "b"
    // records nothing until the following frame, where it goes through its whole start.
    a.add<Activator>()->other = &b;
    world.frame(0.01f);
    EXPECT_TRUE(takeWithoutFixed().empty());
    world.frame(0.01f);
    EXPECT_EQ(takeWithoutFixed(),
              (std::vector<std::string>{"b:created", "b:enabled", "b:started", "b:update", "b:late"}));
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActiveFlag) {
    auto& parent = world.create("P");
    auto& child = world.create("C", &parent);
    child.add<Recorder>()->label = "c";
    world.frame(0.01f);
    // Throws away the start-up calls, so the last take holds only what deactivating the parent
    // caused.
    take();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched; only the combined state of the chain above it has
    // changed.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(take(), (std::vector<std::string>{"c:disabled"}));
}

TEST_F(LifecycleTest, RemovalHappensAtTheEndOfTheFrame) {
    class SelfRemover : public Behaviour {
    public:
        void update() override {
            // The request alone ends nothing: both components still get lateUpdate in this frame,
            // and the disabled and removed hooks follow.
            world().remove(object());
            if (gCalls) gCalls->push_back("asked");
        }
        void lateUpdate() override {
            if (gCalls) gCalls->push_back("late still runs");
        }
    };
    auto& o = world.create("A");
    // Added before the Recorder, which puts "asked" ahead of "r:update" in the expected list.
    o.add<SelfRemover>();
    o.add<Recorder>();
    // Taken while the object exists; after the frame the reference "o" must not be used, but the
    // handle can still be tested.
    ObjectRef ref(o);
    world.frame(0.01f);
    auto got = take();
    std::vector<std::string> want = {"r:created",       "r:enabled", "r:started",  "asked",    "r:update",
                                     "late still runs", "r:late",    "r:disabled", "r:removed"};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(ref) << "a handle to a removed object reads as empty";
}

// Tearing the world down goes root by root, in order; a hook that takes a later root with it must
// leave nothing for the teardown to reach a second time.
TEST_F(LifecycleTest, TeardownOutlivesAHookDestroyingALaterRoot) {
    class TakesNextAlong : public Behaviour {
    public:
        // A handle, not a pointer, so the hook can tell when the object has already gone.
        ObjectRef next;
        void removed() override {
            if (next) world().destroyImmediately(*next);
        }
    };
    {
        // The inner scope destroys this world while gCalls still points at the list, so its
        // teardown is recorded.
        World w;
        auto& first = w.create("First");
        auto& second = w.create("Second");
        auto& third = w.create("Third");
        first.add<TakesNextAlong>()->next = ObjectRef(second);
        second.add<Recorder>()->label = "second";
        third.add<Recorder>()->label = "third";
        w.frame(0.01f);
        take();
    }
    const auto got = take();
    // First's hook destroys Second in the middle of the teardown, so a count of 2 would mean the
    // teardown reached it again. Third shows that the walk still gets to the roots after the one
    // that vanished.
    EXPECT_EQ(std::count(got.begin(), got.end(), "second:removed"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "third:removed"), 1);
}

}  // namespace
}  // namespace fd
