// Seats, sliding chairs and jump spots: who may sit, when the seating steps happen and on whom,
// what a player seat takes away and finishes, which way and how far a chair slides, and the jump
// hint's two seconds.
#include <glm/geometric.hpp>

#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "platform/runtime/services.h"
#include "player/chair_back.h"
#include "player/jumper.h"
#include "player/sit_here.h"
#include "player_fixture.h"

namespace fd {
namespace {

// Prefs outlive the objects of the world, so the destructor wipes them: the level number and score
// written during a test would otherwise reach the next one. A Clock is made at the moment of
// entry, and the timed checks count from there.
class SeatTest : public PlayerFixture {
protected:
    ~SeatTest() override { prefs().deleteAll(); }

    // The real controller in the kitchen level (no instruction popup freezes the game at its start)
    // with its on-screen controls and the level's reward.
    GameManager& controller() {
        prefs().setInt(keys::kLevel, 2);
        // Created inactive so that the Controls and the scores, like the level number above, are
        // in place before the GameManager first runs; switching it on earlier would start it with
        // these unset.
        GameObject& root = world.create("GameManager", nullptr, false);
        gm = root.add<GameManager>();
        gm->Controls = world.create("Controls");
        gm->levelScore = {100, 150, 150};
        root.setActive(true);
        frames(2);
        gm->Controls->setActive(true);  // as the instructions' OK gives them
        return *gm;
    }

    // A walking family member: a moving trigger capsule with an animation controller that is
    // walking, and the seated and jumping states.
    GameObject& member(const char* name, Vec3 at) {
        GameObject& o = body(name, "OtherPlayers", at);
        auto* a = o.add<Animator>();
        // The walk parameter starts true, so a seat that stops the walk shows in it, and one that
        // ignores the comer leaves it set.
        a->parameters = {{"walk", true}};
        a->states = {{"walk", "walk", 0}, {"Idle", "", 0}, {"Sit", "", 0}, {"jump_start", "", 0}};
        return o;
    }

    // A seat's 2 x 2 x 2 volume standing on the ground at `at`, with its pose one unit to the side,
    // turned to face -X.
    SitHere& seat(Vec3 at, const char* sitter) {
        GameObject& o = box("Seat", at + Vec3(0, 1, 0), {2, 2, 2}, "Untagged", true);
        auto* s = o.add<SitHere>();
        s->SitterTag = sitter;
        s->anim = "Sit";
        GameObject& pose = world.create("Pose");
        pose.setPosition(at + Vec3(1, 0.05f, 0));
        pose.setEuler({0, -90, 0});
        s->SittingPosition = pose;
        return *s;
    }

    // Left disabled, since the seat enables the chair when its slide is due. With back set and
    // speed 0.5 it ends half a unit behind where it stood.
    ChairBack& chair(Vec3 at) {
        GameObject& o = world.create("Chair");
        o.setPosition(at);
        auto* c = o.add<ChairBack>();
        c->back = true;
        c->speed = 0.5f;
        c->setEnabled(false);
        return *c;
    }

    // Seconds since it was made, run forward to a moment of a timeline.
    struct Clock {
        explicit Clock(SeatTest& t) : test(t) {}
        // Takes a time since the clock was made, not a length: to(0.9f) then to(1.1f) runs 0.9 s
        // and then 0.2 s. Times must not go backwards, and the clock has to be made right at the
        // entry it counts from.
        void to(float at) {
            test.run(at - now);
            now = at;
        }
        SeatTest& test;
        float now = 0;
    };

    void clear() {
        // Works on a copy of the root list, as destroying objects changes the world's own. The
        // Ground is kept because only the fixture's constructor makes it. Afterwards gm and the
        // component pointers are stale until controller() and character() set them again.
        std::vector<GameObject*> roots = world.roots();
        for (auto* o : roots)
            if (o->name() != "Ground") world.destroyImmediately(*o);
        script.releaseAll();
        frames(1);
    }

    // On the seat's pose, which stays when a player seat removes itself.
    static bool posedAt(const GameObject& o, const SitHere& s) { return posedAt(o, *s.SittingPosition); }
    // Both place and facing have to match: within 0.001 units, and facing -X to within about 2.6
    // degrees, which fits the yaw of -90 that seat() gives the pose.
    static bool posedAt(const GameObject& o, const GameObject& pose) {
        return glm::distance(o.position(), pose.position()) < 1e-3f &&
               glm::dot(o.forward(), Vec3(-1, 0, 0)) > 0.999f;
    }
    static const std::string& state(const GameObject& o) { return o.get<Animator>()->currentState(); }

    GameManager* gm = nullptr;
};

TEST_F(SeatTest, FamilySeatSeatsEveryArrivalInTwoSecondsAndLeavesThePlayerAlone) {
    controller();
    GameObject& p = character({-20, 0, 0});
    SitHere& s = seat({0, 0, 0}, "OtherPlayers");
    GameObject& shown = world.create("Shown", nullptr, false);
    GameObject& hidden = world.create("Hidden");
    // Each list holds an empty reference, after the real entry in one and before it in the other,
    // so an empty slot must neither break the seating nor hide the entry behind it.
    s.Enables = {shown, ObjectRef()};
    s.Disables = {ObjectRef(), hidden};
    frames(2);

    for (const char* name : {"Son", "Daughter"}) {
        // Created outside the volume and moved in two frames later, so the seat gets a real entry.
        // The son is still on the pose when the daughter comes, so an occupied seat has to take
        // her too.
        GameObject& m = member(name, {0, 0, 5});
        frames(2);
        m.setPosition({0, 0, 0});
        frames(2);
        Clock clock(*this);
        EXPECT_FALSE(m.get<Animator>()->getBool("walk")) << name << " stops walking on entry";
        EXPECT_EQ(s.temp.get(), &m);
        clock.to(0.9f);
        EXPECT_FALSE(posedAt(m, s)) << name;
        EXPECT_NE(state(m), "Sit") << name;
        EXPECT_TRUE(hidden.activeSelf());
        clock.to(1.1f);
        EXPECT_TRUE(posedAt(m, s)) << name << ": without a chair, put on the seat after a second";
        EXPECT_EQ(state(m), "Sit") << name << ": seated as it is put on the seat, not standing in it";
        EXPECT_TRUE(shown.activeSelf());
        EXPECT_FALSE(hidden.activeSelf());
        // Put back to the starting state, so the daughter's seating has to switch them again.
        shown.setActive(false);
        hidden.setActive(true);
    }
    EXPECT_TRUE(world.find("/Seat")) << "a family seat stays";
    EXPECT_TRUE(gm->Controls->activeSelf());
    EXPECT_TRUE(move->isEnabled());
    EXPECT_TRUE(anim->isEnabled());
    EXPECT_TRUE(sprint->isEnabled());
    EXPECT_FALSE(s.Player) << "nobody was taken as the player";
    EXPECT_FALSE(gm->levelEnded());
    EXPECT_EQ(p.position().x, -20);
}

TEST_F(SeatTest, SeatsIgnoreBodiesWithAnyOtherTag) {
    struct Case {
        const char* sitter;
        const char* comer;
    };
    const Case cases[] = {
        {"OtherPlayers", "Player"},
        {"OtherPlayers", "Untagged"},
        {"OtherPlayers", "Teachers"},
        {"Player", "OtherPlayers"},
    };
    for (const Case& c : cases) {
        controller();
        SitHere& s = seat({0, 0, 0}, c.sitter);
        // A seat for the player also gets its powers over the controls and the level, so wrongly
        // accepting a comer would show in the checks below.
        s.PlayerSit = std::string(c.sitter) == "Player";
        s.levelFinish = s.PlayerSit;
        GameObject& m = member("Comer", {0, 0, 5});
        m.setTag(c.comer);
        frames(2);
        m.setPosition({0, 0, 0});
        run(4);
        EXPECT_TRUE(m.get<Animator>()->getBool("walk")) << c.comer << " at a seat for " << c.sitter;
        EXPECT_EQ(m.position(), Vec3(0, 0, 0)) << c.comer;
        EXPECT_NE(state(m), "Sit") << c.comer;
        EXPECT_FALSE(s.temp) << c.comer;
        EXPECT_TRUE(gm->Controls->activeSelf()) << c.comer;
        EXPECT_FALSE(gm->levelEnded()) << c.comer;
        clear();
    }
}

TEST_F(SeatTest, PlayerSeatTakesTheControlsSlidesItsChairAndWinsOnTime) {
    struct Case {
        bool withChair;
        float seatedAt;  // seconds after entry the player is put on the seat
        float winsAt;    // and the success sequence starts
    };
    // The chair puts one second in front: with it the player is seated at 2 s and wins at 3,
    // without it at 1 and 2.
    const Case cases[] = {{true, 2, 3}, {false, 1, 2}};
    for (const Case& c : cases) {
        controller();
        GameObject& p = character({0, 0, -6});
        animator->states.push_back({"Sit", "", 0});
        SitHere& s = seat({0, 0, 0}, "Player");
        s.PlayerSit = true;
        s.levelFinish = true;
        // Taken now because the seat destroys itself at the win; after that s must not be used,
        // while the pose stays valid.
        const GameObject& pose = *s.SittingPosition;
        ChairBack* slide = c.withChair ? &chair({1, 0, 0}) : nullptr;
        if (slide) s.Chair = slide->object();
        frames(10);

        script.holdAxis("Vertical", 1);
        // Stops at the frame of entry. From z = -6 at speed 6 the volume's edge at z = -1 is under
        // a second away, so 120 frames are ample; if they run out, the ASSERT below ends the test.
        for (int i = 0; i < 120 && !s.temp; ++i) frames(1);
        script.releaseAll();
        Clock clock(*this);
        ASSERT_EQ(s.temp.get(), &p) << "walked in";
        EXPECT_EQ(s.Player.get(), &p);
        EXPECT_FALSE(gm->Controls->activeSelf());
        EXPECT_FALSE(move->isEnabled());
        EXPECT_FALSE(anim->isEnabled());
        EXPECT_FALSE(sprint->isEnabled());
        EXPECT_FALSE(animator->getBool("walk"));
        const Vec3 stopped = p.position();
        EXPECT_LT(stopped.z, -0.5f) << "only just inside the volume";

        if (slide) {
            clock.to(0.9f);
            EXPECT_FALSE(slide->isEnabled()) << "the chair waits a second";
            clock.to(1.1f);
            EXPECT_TRUE(slide->isEnabled());
        }
        // Checks a tenth of a second before and after the due time pin the step to that moment.
        clock.to(c.seatedAt - 0.1f);
        EXPECT_FALSE(posedAt(p, pose)) << "chair " << c.withChair;
        EXPECT_NE(state(p), "Sit") << "chair " << c.withChair;
        EXPECT_EQ(p.position(), stopped) << "with the walk switched off it stands where it came in";
        clock.to(c.seatedAt + 0.1f);
        EXPECT_TRUE(posedAt(p, pose)) << "chair " << c.withChair;
        EXPECT_EQ(state(p), "Sit") << "chair " << c.withChair << ": seated as it is put on the seat";
        clock.to(c.winsAt - 0.1f);
        EXPECT_FALSE(gm->levelEnded()) << "chair " << c.withChair;
        EXPECT_TRUE(world.find("/Seat"));
        clock.to(c.winsAt + 0.1f);
        EXPECT_TRUE(gm->levelEnded()) << "chair " << c.withChair;
        EXPECT_EQ(state(p), "Sit");
        EXPECT_EQ(prefs().getInt(keys::kTotalScore), 150);
        EXPECT_FALSE(world.find("/Seat")) << "a player seat is used once";
        clock.to(c.winsAt + 2);
        EXPECT_TRUE(posedAt(p, pose)) << "nothing gives the controls back";
        EXPECT_FALSE(gm->Controls->activeSelf());
        EXPECT_FALSE(move->isEnabled());

        clear();
        // The total score is kept in prefs, so it is wiped for the second case to start from
        // nothing and reach 150 again.
        prefs().deleteAll();
    }
}

TEST_F(SeatTest, LaterArrivalOnASharedSeatTakesOverTheEarlierSeating) {
    controller();
    SitHere& s = seat({0, 0, 0}, "OtherPlayers");
    GameObject& first = member("First", {0, 0, 5});
    GameObject& second = member("Second", {0, 0, -5});
    frames(2);
    first.setPosition({-0.5f, 0, 0});
    frames(2);
    Clock clock(*this);
    clock.to(0.5f);
    // Half a second behind the first, so the placing steps are due at about 1 s and 1.5 s and the
    // check at 1.2 s falls between them. temp holds one arrival: the second overwrites it, and the
    // first seating's step acts on whoever is in it when it fires.
    second.setPosition({0.5f, 0, 0.5f});
    frames(2);
    EXPECT_EQ(s.temp.get(), &second);
    clock.to(1.2f);  // the first seating's placing step has passed, the second's has not
    EXPECT_TRUE(posedAt(second, s)) << "the first seating puts the later arrival on the seat";
    EXPECT_EQ(state(second), "Sit") << "and seats it there";
    EXPECT_EQ(first.position(), Vec3(-0.5f, 0, 0)) << "the first arrival is left standing";
    EXPECT_NE(state(first), "Sit");
    EXPECT_FALSE(first.get<Animator>()->getBool("walk")) << "only its walk stopped";
}

TEST_F(SeatTest, ChairSlidesAlongItsOwnAxesInTheFirstDirectionSetForItsDuration) {
    struct Case {
        const char* what;
        bool front, back, left, right;
        float yaw;
        float speed;
        Vec3 moved;  // world displacement once stopped
    };
    // The distance equals the speed value: 0.5 moves half a unit and 1 a whole one. When several
    // directions are set one is used, with right and left ahead of front and front ahead of back.
    // Turned by 90 degrees, the chair's own right points to -Z.
    const Case cases[] = {
        {"right wins over front", true, false, false, true, 0, 0.5f, {0.5f, 0, 0}},
        {"left wins over front and back", true, true, true, false, 0, 1, {-1, 0, 0}},
        {"front wins over back", true, true, false, false, 0, 1, {0, 0, 1}},
        {"back alone", false, true, false, false, 0, 0.5f, {0, 0, -0.5f}},
        {"none set stands still", false, false, false, false, 0, 1, {0, 0, 0}},
        {"own right of a chair turned 90 degrees", false, false, false, true, 90, 1, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        GameObject& o = world.create("Chair");
        o.setPosition({3, 0, 3});
        o.setEuler({0, c.yaw, 0});
        auto* chairBack = o.add<ChairBack>();
        chairBack->front = c.front;
        chairBack->back = c.back;
        chairBack->left = c.left;
        chairBack->right = c.right;
        chairBack->speed = c.speed;
        chairBack->setEnabled(false);
        // A second spent disabled must neither move the chair nor use up its slide.
        run(1);
        EXPECT_EQ(o.position(), Vec3(3, 0, 3)) << c.what << ": still until enabled";
        chairBack->setEnabled(true);
        run(c.speed + 1);
        const Vec3 moved = o.position() - Vec3(3, 0, 3);
        EXPECT_LT(glm::distance(moved, c.moved), 0.02f)
            << c.what << ": moved " << moved.x << " " << moved.y << " " << moved.z;
        EXPECT_TRUE(chairBack->stop) << c.what;
        world.destroyImmediately(o);
    }
}

TEST_F(SeatTest, JumpSpotStartsWalkersJumpsAndShowsThePlayerItsHintForTwoSeconds) {
    GameObject& hint = world.create("JumpText", nullptr, false);
    GameObject& spot = box("JumpSpot", {0, 1, 0}, {2, 2, 2}, "Untagged", true);
    spot.add<Jumper>()->JumpText = hint;
    struct Case {
        const char* tag;
        bool jumps, hint;
    };
    const Case cases[] = {
        {"OtherPlayers", true, false},
        {"Player", false, true},
        {"Teachers", false, false},
        {"Untagged", false, false},
    };
    for (const Case& c : cases) {
        GameObject& m = member("Comer", {0, 0, 6});
        m.setTag(c.tag);
        frames(2);
        m.setPosition({0, 0, 0});
        frames(2);
        EXPECT_EQ(state(m) == "jump_start", c.jumps) << c.tag;
        EXPECT_EQ(hint.activeSelf(), c.hint) << c.tag;
        // With the two frames above this is about 1.93 s after the entry, and the next run takes
        // it to 2.13 s, so the hide falls between them.
        run(1.9f);
        EXPECT_EQ(hint.activeSelf(), c.hint) << c.tag << ": shown for two seconds";
        run(0.2f);
        EXPECT_FALSE(hint.activeSelf()) << c.tag;
        world.destroyImmediately(m);
    }
}

TEST_F(SeatTest, JumpHintShownAgainWithinItsTwoSecondsStillGoesAtTheFirstHide) {
    GameObject& hint = world.create("JumpText", nullptr, false);
    GameObject& spot = box("JumpSpot", {0, 1, 0}, {2, 2, 2}, "Untagged", true);
    spot.add<Jumper>()->JumpText = hint;
    GameObject& p = member("Player", {0, 0, 6});
    p.setTag("Player");
    frames(2);
    p.setPosition({0, 0, 0});
    frames(2);
    // The entries come at 0 and about 0.57 s, so the hides are due at 2 and 2.57 s. The checks
    // fall at about 2.1 s, when the second hide is still to come, and at 2.7 s. Showing the hint
    // again does not put off the first hide.
    run(0.5f);
    p.setPosition({0, 0, 6});
    frames(2);
    EXPECT_TRUE(hint.activeSelf()) << "leaving does not hide it";
    p.setPosition({0, 0, 0});
    frames(2);
    run(1.5f);  // just past 2 s after the first entry
    EXPECT_FALSE(hint.activeSelf()) << "the first hide comes on time";
    run(0.6f);
    EXPECT_FALSE(hint.activeSelf()) << "the second hide finds it hidden";
    p.setPosition({0, 0, 6});
    frames(2);
    p.setPosition({0, 0, 0});
    frames(2);
    EXPECT_TRUE(hint.activeSelf()) << "every entry shows it again";
}

}  // namespace
}  // namespace fd
