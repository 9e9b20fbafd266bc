// Timed sequences and delayed calls: their waits, and when they stop.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fd {
namespace {

class Sequencer : public Behaviour {
public:
    int steps = 0;
    int calls = 0;
    float lastArg = 0;
    Routine everySecond(int n) {
        for (int i = 0; i < n; ++i) {
            co_await seconds(1.0f);
            // Counts after the wait, so everySecond(n) needs n full seconds to add n.
            ++steps;
        }
    }
    Routine nested() {
        // Resumes only when the inner sequence has finished both its waits, so the 100 is added
        // after its 2 steps.
        co_await everySecond(2);
        steps += 100;
    }
    Routine deactivateSelfThenContinue() {
        ++steps;
        object().setActive(false);
        ++steps;  // the rest of the current step still runs
        co_await seconds(0.1f);
        ++steps;  // never reached: deactivation stopped it
    }
    int pongs = 0;
    void Ping() { ++calls; }
    void Pong() { ++pongs; }
    void PingWith(float v) { lastArg = v; }
    static void describe(Schema<Sequencer>& s) {
        // Pong is left out: it can be delayed through its member pointer, as the cancelling test
        // does, without being registered by name.
        s.op("Ping", &Sequencer::Ping).op("PingWith", &Sequencer::PingWith);
    }
};
class RoutineTest : public ::testing::Test {
protected:
    void run(float secondsOfFrames) {
        // Rounds to the nearest whole frame: 1.05 s is 63 frames, and the added half keeps a float
        // result just below 63 from being cut to 62.
        int n = static_cast<int>(secondsOfFrames * 60 + 0.5f);
        for (int i = 0; i < n; ++i) world.frame(1.f / 60);
    }
    // Members are initialised in this order: the type is registered before the world, and the
    // object and its component need that world.
    const TypeInfo* sequencerType = registerType<Sequencer>("Sequencer");
    World world;
    GameObject& obj = world.create("S");
    Sequencer* seq = obj.add<Sequencer>();
};

TEST_F(RoutineTest, WaitsInGameTimeAndSeveralRunAtOnce) {
    world.frame(1.f / 60);
    seq->startRoutine(seq->everySecond(3));
    seq->startRoutine(seq->everySecond(1));
    run(1.05f);
    // After 63 frames both sequences have passed their first second, 1 + 1 = 2. Two more seconds
    // give the longer one its other two steps, making 4.
    EXPECT_EQ(seq->steps, 2);
    run(2.0f);
    EXPECT_EQ(seq->steps, 4);
    EXPECT_EQ(world.routines().running(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesSequencesAndDelayedCalls) {
    world.frame(1.f / 60);
    seq->startRoutine(seq->everySecond(1));
    seq->invoke<&Sequencer::Ping>(0.5f);
    world.time().scale = 0;
    run(5);
    EXPECT_EQ(seq->steps, 0);
    EXPECT_EQ(seq->calls, 0);
    // Calls made directly (a button press) still work while frozen.
    EXPECT_TRUE(seq->call("Ping", {}));
    EXPECT_EQ(seq->calls, 1);
    world.time().scale = 1;
    run(1.1f);
    EXPECT_EQ(seq->steps, 1);
    // One direct call made while frozen, plus the delayed one, which kept its 0.5 s until time ran
    // again.
    EXPECT_EQ(seq->calls, 2);
}

TEST_F(RoutineTest, DeactivationStopsSequencesButDisablingDoesNot) {
    world.frame(1.f / 60);
    seq->startRoutine(seq->everySecond(5));
    seq->setEnabled(false);
    run(1.05f);
    EXPECT_EQ(seq->steps, 1) << "a disabled component's sequences go on";
    // Switched off and straight back on with no frame between, which is enough to end the
    // sequence.
    obj.setActive(false);
    obj.setActive(true);
    run(3);
    EXPECT_EQ(seq->steps, 1) << "deactivation stopped the sequence for good";
}

TEST_F(RoutineTest, ASequenceThatDeactivatesItsObjectFinishesTheCurrentStepOnly) {
    world.frame(1.f / 60);
    seq->startRoutine(seq->deactivateSelfThenContinue());
    // No frame has run since the start: the body runs inside startRoutine up to its first wait, so
    // both steps are already counted.
    EXPECT_EQ(seq->steps, 2);
    obj.setActive(true);
    run(1);
    EXPECT_EQ(seq->steps, 2);
    EXPECT_EQ(world.routines().running(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    obj.setActive(false);
    log::clearRecord();
    seq->startRoutine(seq->everySecond(1));
    run(2);
    EXPECT_EQ(seq->steps, 0);
    EXPECT_TRUE(log::contains("inactive"));
}

TEST_F(RoutineTest, RemovalStopsSequencesAtTheEndOfTheFrameAndCancelsDelayedCalls) {
    world.frame(1.f / 60);
    seq->startRoutine(seq->everySecond(10));
    seq->invoke<&Sequencer::Ping>(0.2f);
    // Kept because the frame below destroys the object, after which neither obj nor seq may be
    // used.
    ObjectId id = obj.id();
    world.remove(obj);
    world.frame(1.f / 60);
    // Runs well past the 0.2 s delay, so a call that was not cancelled would come due on a
    // component that no longer exists.
    run(3);
    EXPECT_EQ(world.routines().running(), 0u);
    EXPECT_EQ(world.object(id), nullptr);
}

TEST_F(RoutineTest, DelayedCallsSurviveDeactivation) {
    world.frame(1.f / 60);
    seq->invoke<&Sequencer::Ping>(0.5f);
    obj.setActive(false);
    run(1);
    EXPECT_EQ(seq->calls, 1);
}

// Another class's operation on this component would call it on the wrong object: refused.
TEST_F(RoutineTest, ADelayedCallOfAnotherClassesOperationIsRefused) {
    struct Other : Behaviour {
        void Poke() {}
    };
    // The refusal is expected here and is checked through the record; the setting is put back at
    // the end for later tests.
    log::setEcho(false);
    log::clearRecord();
    seq->invoke<&Other::Poke>(0.1f);
    run(0.5f);
    EXPECT_TRUE(log::contains("named an operation of another class"));
    log::setEcho(true);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    world.frame(1.f / 60);
    seq->startRoutine(seq->nested());
    run(1.05f);
    EXPECT_EQ(seq->steps, 1);
    run(1.0f);
    // After 2.05 s the inner sequence has made 2 steps and the outer one has gone on to add 100.
    EXPECT_EQ(seq->steps, 102);
}

TEST_F(RoutineTest, CancellingStopsThatOperationOrEveryCall) {
    world.frame(1.f / 60);
    seq->invoke<&Sequencer::Ping>(0.3f);
    seq->invoke<&Sequencer::Pong>(0.3f);
    seq->cancelInvoke<&Sequencer::Ping>();
    run(1);
    EXPECT_EQ(seq->calls, 0);
    EXPECT_EQ(seq->pongs, 1) << "only the named operation was cancelled";

    seq->invoke<&Sequencer::Ping>(0.3f);
    seq->invoke<&Sequencer::Pong>(0.3f);
    seq->cancelInvoke();
    run(1);
    EXPECT_EQ(seq->calls, 0);
    // Still the 1 from the first half: cancelInvoke without an operation dropped both new calls.
    EXPECT_EQ(seq->pongs, 1);
}

}  // namespace
}  // namespace fd
