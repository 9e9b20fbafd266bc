// Scene objects: transforms, handles, lookups.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fd {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, ChildPoseFollowsParent) {
    World w;
    auto& p = w.create("P");
    auto& c = w.create("C", &p);
    p.setPosition({10, 0, 0});
    p.setEuler({0, 90, 0});
    c.setLocalPosition({0, 0, 1});
    expectNear(c.position(), {11, 0, 0});  // +Z of a parent turned 90 degrees about Y is +X
    c.setPosition({10, 5, 0});
    expectNear(c.localPosition(), {0, 5, 0});
    // Re-parenting keeps the world pose.
    c.setParent(nullptr);
    expectNear(c.position(), {10, 5, 0});
}

TEST(Transform, LookAtRotateAroundAndEulerRoundTrip) {
    World w;
    auto& o = w.create("O");
    o.lookAt({0, 0, -5});
    expectNear(o.forward(), {0, 0, -1});
    o.setPosition({1, 0, 0});
    o.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    expectNear(o.position(), {0, 0, -1});
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(-45, 170, 5), Vec3(80, 0, 0)}) {
        o.setEuler(e);
        Quat back = eulerDegrees(o.euler());
        EXPECT_NEAR(std::abs(glm::dot(back, o.rotation())), 1.f, 1e-4f);
    }
    o.setEuler({0, 0, 0});
    o.setPosition({0, 0, 0});
    o.translate({0, 0, 2});
    o.rotate({0, 1, 0}, 180);
    o.translate({0, 0, 1});
    expectNear(o.position(), {0, 0, 1});
}

TEST(Handles, RemovedObjectsReadAsEmptyEvenWhenTheirSlotIsReused) {
    World w;
    auto& a = w.create("A");
    ObjectRef ref(a);
    w.remove(a);
    EXPECT_TRUE(ref) << "removal waits for the end of the frame";
    w.frame(0.01f);
    EXPECT_FALSE(ref);
    auto& b = w.create("B");
    EXPECT_EQ(b.id().index, ref.id.index) << "the slot is reused";
    EXPECT_FALSE(ref) << "but the old handle still reads as empty";
}

TEST(Handles, ActingOnAnEmptyHandleDoesNothingAndLogsOnce) {
    World w;
    ObjectRef empty;
    empty.field = "GameManager.Car";
    log::clearRecord();
    empty->setActive(true);
    empty->setPosition({1, 2, 3});
    EXPECT_FALSE(empty->activeInHierarchy());
    size_t lines = 0;
    for (auto& l : log::record()) lines += l.text.find("GameManager.Car") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    Ref<Component> none;
    none->setEnabled(true);  // reaches a stand-in
    EXPECT_EQ(none.get(), nullptr);
}

// A behaviour whose operations change its own fields, some through another handle of its type.
class Tally : public Behaviour {
public:
    ~Tally() override { ++destroyed; }
    void bump() { ++count; }
    int bumpThroughPartner() {
        partner->bump();
        bump();
        return count;
    }
    int count = 0;
    Ref<Tally> partner;
    static inline int destroyed = 0;
};

TEST(Handles, NothingDoneThroughAnEmptyComponentHandleIsSeenThroughAnother) {
    World w;
    Tally::destroyed = 0;
    Ref<Tally> first, second;
    first->bump();
    first->count = 41;
    EXPECT_EQ(second->count, 0) << "each use of an empty handle reaches a fresh stand-in";
    EXPECT_EQ(first->count, 0) << "even a second use of the same handle";
    EXPECT_EQ(first->bumpThroughPartner(), 1)
        << "a stand-in's operation may itself use an empty handle of its own type";
    Tally& kept = *second;
    kept.bump();
    EXPECT_EQ(kept.count, 1) << "a reference taken with * holds its stand-in until the frame ends";
    EXPECT_EQ(Tally::destroyed, 0);
    w.frame(0.01f);
    EXPECT_EQ(Tally::destroyed, 7) << "one stand-in per use above, all let go as the frame ends";
    w.frame(0.01f);
    EXPECT_EQ(Tally::destroyed, 7);
}

TEST(Handles, TheNullObjectKeepsItsNameAndTakesNoChildren) {
    World w;
    auto& real = w.create("Real");
    ObjectRef empty;
    empty->setName("Renamed");
    real.setParent(&*empty);
    EXPECT_EQ(ObjectRef()->name(), "(none)");
    EXPECT_EQ(real.parent(), nullptr);
    EXPECT_TRUE(real.activeInHierarchy()) << "an object put under the null object would go dark";
    EXPECT_EQ(ObjectRef()->childCount(), 0u);
}

class Marker : public Behaviour {};

TEST(Lookup, FindOneSkipsInactiveObjectsUnlessAsked) {
    World w;
    auto& hidden = w.create("Hidden", nullptr, false);
    auto* inactive = hidden.add<Marker>();
    EXPECT_EQ(w.findOne<Marker>(), nullptr);
    EXPECT_EQ(w.findOne<Marker>(true), inactive);
    auto& child = w.create("Child", &w.create("Root"));
    auto* live = child.add<Marker>();
    EXPECT_EQ(w.findOne<Marker>(), live);
    EXPECT_EQ(w.find("/Root/Child"), &child);
    EXPECT_EQ(w.find("/Root/Nope"), nullptr);
}

}  // namespace
}  // namespace fd

#include "platform/core/helpers.h"

namespace fd {
namespace {

class Jukebox : public Behaviour {
public:
    static inline Ref<Jukebox> instance;
    static inline std::vector<bool> kept;  // one entry per copy created, in order
    void created() override { kept.push_back(claimOncePerRun(*this, instance)); }
};

TEST(Helpers, OncePerRunKeepsTheFirstAndRemovesLaterCopies) {
    World w;
    Jukebox::kept.clear();
    auto* first = w.create("Music").add<Jukebox>();
    w.frame(0.01f);
    w.create("Music").add<Jukebox>();
    w.frame(0.01f);  // the copy is removed at the end of this frame
    EXPECT_EQ(Jukebox::kept, (std::vector<bool>{true, false}));
    ASSERT_EQ(w.findAll<Jukebox>(true).size(), 1u);
    EXPECT_EQ(w.findAll<Jukebox>(true)[0], first);
    EXPECT_EQ(w.persistentRoots().size(), 1u);
    Jukebox::instance = {};
}

TEST(Helpers, SetActiveAllSkipsEmptyEntries) {
    World w;
    auto& a = w.create("A", nullptr, false);
    auto& b = w.create("B", nullptr, false);
    setActiveAll({ObjectRef(a), ObjectRef(), ObjectRef(b)}, true);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

}  // namespace
}  // namespace fd
