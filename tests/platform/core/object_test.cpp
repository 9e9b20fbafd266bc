// Scene objects: transforms, handles, lookups.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"

namespace fd {
namespace {

// The tolerance is absolute and applies to each axis separately, not to the distance between the
// points.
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
    // The world point (10, 5, 0) lies straight above the parent at (10, 0, 0), and a turn about Y
    // leaves the vertical offset as it is, so the local position is (0, 5, 0).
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
        // Compared as quaternions because different Euler angles can describe one rotation. The
        // absolute value is needed since q and -q are the same rotation, with a dot product of -1.
        Quat back = eulerDegrees(o.euler());
        EXPECT_NEAR(std::abs(glm::dot(back, o.rotation())), 1.f, 1e-4f);
    }
    o.setEuler({0, 0, 0});
    o.setPosition({0, 0, 0});
    o.translate({0, 0, 2});
    o.rotate({0, 1, 0}, 180);
    // Moves along the object's own axes: from z = 2, turned by 180 degrees, one unit forward leads
    // back to z = 1.
    o.translate({0, 0, 1});
    expectNear(o.position(), {0, 0, 1});
}

// The world matrix worked out afresh from the local poses up the parent chain, without the kept one.
Mat4 recomputedWorld(const GameObject& o) {
    Mat4 m(1);
    // Climbs from the object to its root, putting each parent's matrix on the left, so a leaf ends
    // up as root * mid * leaf. Only local poses and parent links are read, which keeps the result
    // independent of any stored world pose.
    for (const GameObject* at = &o; at; at = at->parent())
        m = glm::translate(Mat4(1), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
            glm::scale(Mat4(1), at->localScale()) * m;
    return m;
}

void expectFresh(const GameObject& o, const char* change) {
    SCOPED_TRACE(std::string(o.name()) + " after: " + change);
    const Mat4 fresh = recomputedWorld(o);
    const Mat4 kept = o.localToWorld();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(kept[c][r], fresh[c][r], 1e-4f) << "column " << c << " row " << r;
    // In a glm matrix column 3 is the translation and column 2 is where +Z goes. That column
    // carries the scale too, so it is normalised before it is compared with forward, and the
    // lengths of the first three columns give the scale.
    expectNear(o.position(), Vec3(fresh[3]));
    expectNear(o.forward(), glm::normalize(Vec3(fresh[2])));
    expectNear(o.lossyScale(),
               {glm::length(Vec3(fresh[0])), glm::length(Vec3(fresh[1])), glm::length(Vec3(fresh[2]))});
}

// Every way a pose can change above an object whose world pose was already read: what it reads
// afterwards must be worked out again, not the kept value.
TEST(Transform, KeptWorldPosesFollowEveryChangeAbove) {
    // The lambdas in the table capture nothing, which lets them convert to this plain function
    // pointer; whatever a case needs must come in as an argument.
    struct Case {
        const char* change;
        void (*apply)(World&, GameObject& root, GameObject& mid, GameObject& leaf, GameObject& other);
    };
    const Case cases[] = {
        {"root moved",
         [](World&, GameObject& r, GameObject&, GameObject&, GameObject&) {
             r.setLocalPosition({3, 1, 0});
         }},
        {"root turned",
         [](World&, GameObject& r, GameObject&, GameObject&, GameObject&) {
             r.setLocalEuler({0, 90, 0});
         }},
        {"root scaled",
         [](World&, GameObject& r, GameObject&, GameObject&, GameObject&) {
             r.setLocalScale({2, 2, 2});
         }},
        {"middle placed in the world",
         [](World&, GameObject&, GameObject& m, GameObject&, GameObject&) {
             m.setPosition({-4, 0, 7});
         }},
        {"middle turned in the world",
         [](World&, GameObject&, GameObject& m, GameObject&, GameObject&) {
             m.setEuler({0, -45, 10});
         }},
        {"root rotated about itself",
         [](World&, GameObject& r, GameObject&, GameObject&, GameObject&) {
             r.rotate({0, 1, 0}, 30);
         }},
        {"root rotated about the world",
         [](World&, GameObject& r, GameObject&, GameObject&, GameObject&) {
             r.rotate({1, 0, 0}, 30, Space::World);
         }},
        {"root translated",
         [](World&, GameObject& r, GameObject&, GameObject&, GameObject&) {
             r.translate({0, 0, 5});
         }},
        {"root looking elsewhere",
         [](World&, GameObject& r, GameObject&, GameObject&, GameObject&) {
             r.lookAt({5, 0, 0});
         }},
        {"root swung round a point",
         [](World&, GameObject& r, GameObject&, GameObject&, GameObject&) {
             r.rotateAround({1, 0, 0}, {0, 1, 0}, 90);
         }},
        {"leaf moved to another parent, local pose kept",
         [](World&, GameObject&, GameObject&, GameObject& l, GameObject& o) { l.setParent(&o, false); }},
        {"leaf moved to another parent, then that one moved",
         [](World&, GameObject&, GameObject&, GameObject& l, GameObject& o) {
             // The local pose is kept, so the leaf's world pose jumps with the new parent. Moving
             // that parent afterwards checks that changes now arrive through the new chain.
             l.setParent(&o, false);
             o.setLocalPosition({0, 9, 0});
         }},
        {"middle moved to another parent keeping its pose, then the old root moved",
         [](World&, GameObject& r, GameObject& m, GameObject&, GameObject& o) {
             m.setParent(&o);
             // The middle object has left this root, so the move must reach neither it nor the
             // leaf below it.
             r.setLocalPosition({50, 0, 0});
         }},
        {"middle made a root, then the old root moved",
         [](World&, GameObject& r, GameObject& m, GameObject&, GameObject&) {
             m.setParent(nullptr);
             r.setLocalEuler({0, 180, 0});
         }},
        {"middle deactivated, root moved, middle activated",
         [](World&, GameObject& r, GameObject& m, GameObject&, GameObject&) {
             m.setActive(false);
             // Moved while the middle object is inactive: a change passed on to active objects
             // only would leave it and the leaf with old poses once it is active again.
             r.setLocalPosition({0, 0, -8});
             m.setActive(true);
         }},
        {"middle kept across scenes, then the old root moved",
         [](World& w, GameObject& r, GameObject& m, GameObject&, GameObject&) {
             w.keepAcrossScenes(m);
             r.setLocalPosition({1, 2, 3});
         }},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that no change builds on the one before.
        World w;
        auto& root = w.create("Root");
        auto& mid = w.create("Mid", &root);
        auto& leaf = w.create("Leaf", &mid);
        auto& other = w.create("Other");
        root.setLocalPosition({1, 0, 0});
        mid.setLocalPosition({0, 0, 2});
        mid.setLocalEuler({0, 30, 0});
        leaf.setLocalPosition({0, 1, 1});
        other.setLocalPosition({-2, 0, 0});
        // The uneven scale makes the matrix of anything placed under this object differ clearly
        // from one worked out under the old parent.
        other.setLocalScale({1, 3, 1});
        // Read first, so each object holds its world pose when the change comes.
        for (auto* o : {&root, &mid, &leaf, &other}) (void)o->position();
        c.apply(w, root, mid, leaf, other);
        // All four are checked, not just those below the change, so a pose that moved by mistake
        // shows up as well.
        for (auto* o : {&root, &mid, &leaf, &other}) expectFresh(*o, c.change);
    }
}

// An object kept across a scene switch stays where it was seen while the scene it came from goes,
// and the new scene's objects, made where the old ones were, read their own poses.
TEST(Transform, PosesStayTrueAcrossASceneTeardown) {
    World w;
    w.scenes().setFolder("/nonexistent");
    w.scenes().addText("A.json",
                       R"({"objects": [{"name": "Car", "position": [10, 0, 0], "rotation": [0, 90, 0],
        "children": [{"name": "Seat", "position": [0, 1, 2]}]}]})");
    w.scenes().addText("B.json", R"({"objects": [{"name": "Car", "position": [0, 0, -3],
        "children": [{"name": "Seat", "position": [0, 0, 0]}]}]})");
    ASSERT_TRUE(w.loadScene("A"));
    w.frame(1.f / 60);
    GameObject* seat = w.find("/Car/Seat");
    ASSERT_NE(seat, nullptr);
    const Vec3 seen = seat->position();
    // Car is turned 90 degrees about Y, which takes the seat's local +Z offset of 2 to +X: 10 + 2
    // = 12, with the height of 1 unchanged.
    expectNear(seen, {12, 1, 0});
    // Must come before the next load, or the seat would go with its scene and the pointer used
    // below would dangle.
    w.keepAcrossScenes(*seat);
    ASSERT_TRUE(w.loadScene("B"));
    w.frame(1.f / 60);
    w.frame(1.f / 60);
    expectNear(seat->position(), seen);
    expectFresh(*seat, "the scene it came from went");
    // The path now leads to scene B's seat, as the kept one no longer sits under a Car.
    GameObject* newSeat = w.find("/Car/Seat");
    ASSERT_NE(newSeat, nullptr);
    expectNear(newSeat->position(), {0, 0, -3});
    expectFresh(*newSeat, "made where the old one was");
}

TEST(Handles, RemovedObjectsReadAsEmptyEvenWhenTheirSlotIsReused) {
    World w;
    auto& a = w.create("A");
    // The handle is made before the removal; it reads as empty only once the frame has ended, not
    // when the removal is asked for.
    ObjectRef ref(a);
    w.remove(a);
    EXPECT_TRUE(ref) << "removal waits for the end of the frame";
    w.frame(0.01f);
    EXPECT_FALSE(ref);
    auto& b = w.create("B");
    // Equal indices prove the slot was taken again, so an index alone cannot identify an object;
    // the handle has to tell the old occupant from the new one.
    EXPECT_EQ(b.id().index, ref.id.index) << "the slot is reused";
    EXPECT_FALSE(ref) << "but the old handle still reads as empty";
}

TEST(Handles, ActingOnAnEmptyHandleDoesNothingAndLogsOnce) {
    World w;
    ObjectRef empty;
    empty.field = "GameManager.Car";
    // Starts from an empty record, so the count below covers this test's lines only.
    log::clearRecord();
    empty->setActive(true);
    empty->setPosition({1, 2, 3});
    EXPECT_FALSE(empty->activeInHierarchy());
    size_t lines = 0;
    // Each matching line adds 1. The handle is used three times above and the total must still be
    // 1.
    for (auto& l : log::record()) lines += l.text.find("GameManager.Car") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    Ref<Component> none;
    none->setEnabled(true);  // reaches a stand-in
    // The arrow operator can be used on an empty handle, but get() returns null, so a plain
    // pointer taken from it has to be checked.
    EXPECT_EQ(none.get(), nullptr);
}

// A behaviour whose operations change its own fields, some through another handle of its type.
class Tally : public Behaviour {
public:
    // The counter is shared by every Tally, which is why the test sets it to zero before it
    // starts.
    ~Tally() override { ++destroyed; }
    void bump() { ++count; }
    int bumpThroughPartner() {
        // With an empty partner this bump lands on another Tally, so only the second bump counts
        // here and a fresh object returns 1.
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
    // Unlike the arrow uses above, this names one object and keeps using it, so the bump can be
    // read back.
    Tally& kept = *second;
    kept.bump();
    EXPECT_EQ(kept.count, 1) << "a reference taken with * holds its stand-in until the frame ends";
    EXPECT_EQ(Tally::destroyed, 0);
    w.frame(0.01f);
    // The seven are: bump, the assignment of 41, the two count reads, bumpThroughPartner, the
    // partner it uses, and the dereference of second.
    EXPECT_EQ(Tally::destroyed, 7) << "one stand-in per use above, all let go as the frame ends";
    w.frame(0.01f);
    // A second frame finds nothing left to let go, so no object is destroyed twice.
    EXPECT_EQ(Tally::destroyed, 7);
}

TEST(Handles, TheNullObjectKeepsItsNameAndTakesNoChildren) {
    World w;
    auto& real = w.create("Real");
    ObjectRef empty;
    empty->setName("Renamed");
    // Gives the address of the null object, as code would that passes on an unset reference as a
    // parent. The call must leave the object a root.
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
    // The only Marker so far sits on an inactive object, so the plain search returns null; passing
    // true includes it.
    EXPECT_EQ(w.findOne<Marker>(), nullptr);
    EXPECT_EQ(w.findOne<Marker>(true), inactive);
    // The inner create makes Root first, and paths given to find start at such a root.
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
    // Static members outlive a World, so the test clears the list at its start and the handle at
    // its end to keep one run from affecting another.
    static inline Ref<Jukebox> instance;
    static inline std::vector<bool> kept;  // one entry per copy created, in order
    // Called from the created hook, so the claim is made in the frame where a copy first becomes
    // active, and the result tells whether this copy stays.
    void created() override { kept.push_back(claimOncePerRun(*this, instance)); }
};

TEST(Helpers, OncePerRunKeepsTheFirstAndRemovesLaterCopies) {
    World w;
    Jukebox::kept.clear();
    auto* first = w.create("Music").add<Jukebox>();
    // This frame creates the first copy and lets it make its claim before the second exists.
    w.frame(0.01f);
    w.create("Music").add<Jukebox>();
    w.frame(0.01f);  // the copy is removed at the end of this frame
    EXPECT_EQ(Jukebox::kept, (std::vector<bool>{true, false}));
    ASSERT_EQ(w.findAll<Jukebox>(true).size(), 1u);
    EXPECT_EQ(w.findAll<Jukebox>(true)[0], first);
    // Claiming also made the first copy's object a root that persists across scenes.
    EXPECT_EQ(w.persistentRoots().size(), 1u);
    Jukebox::instance = {};
}

TEST(Helpers, SetActiveAllSkipsEmptyEntries) {
    World w;
    auto& a = w.create("A", nullptr, false);
    auto& b = w.create("B", nullptr, false);
    // The empty entry stands between the two real ones, so stopping at it would leave b inactive.
    setActiveAll({ObjectRef(a), ObjectRef(), ObjectRef(b)}, true);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

}  // namespace
}  // namespace fd
