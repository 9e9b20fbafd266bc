/*
 * Bakes a small walled floor through NavMesh with a NavBakeCache attached and checks when the area
 * comes from disk and when it is computed. Tests find an entry's file through keyOf and entryPath,
 * tamper with it or its folder, bake again, and then judge by bakedFromCache, the bytes on disk
 * and the log record. Polygon counts and the length of a path round the wall show that a loaded
 * area equals a computed one. The log record is shared by the whole process, so it is cleared
 * before a step whose messages matter.
 */
#include "platform/nav/nav_bake_cache.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

// The floor is 24 x 24 m with its top at y = 0 (-0.05 + 0.05), and the wall is 1 m thick and 10 m
// long in z. Calls return equal values, so separate calls must lead to the same key and the same
// entry.
NavBakeInput yard() {
    return {.walkableBoxes = {{.center = {0, -0.05f, 0}, .halfExtents = {12, 0.05f, 12}}},
            .obstacles = {{.center = {0, 1, 0}, .halfExtents = {0.5f, 1, 5}}}};
}

// A file that cannot be opened reads as an empty string, because the iterator is at its end at
// once. Binary mode keeps the bytes exact for the comparisons.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// next bake reads them. Missing parent folders are not created.
void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class NavBakeCacheTest : public ::testing::Test {
protected:
    // Process id and test name keep tests that run side by side out of each other's folders. The
    // folder is emptied but not created, since the first bake is expected to make it.
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("fd-nav-cache-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        log::clearRecord();
    }
    void TearDown() override { fs::remove_all(folder); }

    // The path between the wall's two sides, which shows the area is the real one.
    static float detour(const NavMesh& mesh) { return mesh.findPath({-6, 0, 0}, {6, 0, 0}).length(); }

    fs::path folder;
};

TEST_F(NavBakeCacheTest, AColdCacheBakesAndStoresAndTheNextBakeReadsItBack) {
    NavBakeCache cache(folder);  // the folder does not exist yet
    NavMesh first;
    ASSERT_TRUE(first.bake(yard(), {}, &cache));
    EXPECT_FALSE(first.bakedFromCache());
    // The key is built from the same input and default settings as the bake, which is how a test
    // finds the file the bake wrote.
    const auto entry = cache.entryPath(NavBakeCache::keyOf(yard(), {}));
    ASSERT_TRUE(fs::exists(entry));

    NavMesh second;
    ASSERT_TRUE(second.bake(yard(), {}, &cache));
    EXPECT_TRUE(second.bakedFromCache());
    EXPECT_EQ(second.polygonCount(), first.polygonCount());
    EXPECT_EQ(second.tileCount(), first.tileCount());
    // The straight line is 12 m. Round a wall end at z = 5 it is at least 7.4 + 1 + 7.4, about
    // 15.9 m, so 12.5 separates an area with the wall from one without it.
    EXPECT_GT(detour(second), 12.5f) << "the wall is still in the way";
    EXPECT_NEAR(detour(second), detour(first), 1e-4f);
}

TEST_F(NavBakeCacheTest, AnEntryThatFailsACheckIsBakedAgainAndReplaced) {
    struct Case {
        const char* name;
        // Gets the sound bytes of the yard's entry and of another scene's entry, and returns what
        // to put in the yard's file.
        std::function<std::string(const std::string& good, const std::string& other)> damage;
    };
    const Case cases[] = {
        {"cut short", [](auto& good, auto&) { return good.substr(0, good.size() / 2); }},
        {"only a few bytes", [](auto& good, auto&) { return good.substr(0, 5); }},
        {"empty", [](auto&, auto&) { return std::string(); }},
        {"one byte flipped in a tile",
         [](auto& good, auto&) {
             std::string s = good;
             // Flipping one bit leaves the size as it was, so a length check alone would let this
             // entry through.
             s[s.size() - 7] ^= 0x20;
             return s;
         }},
        {"bytes added at the end", [](auto& good, auto&) { return good + "tail"; }},
        {"another scene's area under this name", [](auto&, auto& other) { return other; }},
        {"not an entry at all", [](auto&, auto&) { return std::string(4096, 'x'); }},
    };
    NavBakeCache cache(folder);
    NavBakeInput wider = yard();
    // A 40 x 40 m floor has another key, which yields a second sound entry under another name.
    wider.walkableBoxes[0].halfExtents = {20, 0.05f, 20};
    const auto entry = cache.entryPath(NavBakeCache::keyOf(yard(), {}));
    const auto otherEntry = cache.entryPath(NavBakeCache::keyOf(wider, {}));
    NavMesh reference;
    // One mesh serves both bakes, as just the two files they leave behind are needed.
    ASSERT_TRUE(reference.bake(yard(), {}, &cache));
    ASSERT_TRUE(reference.bake(wider, {}, &cache));
    const std::string good = readAll(entry), other = readAll(otherEntry);
    ASSERT_NE(good, other);
    NavMesh expected;
    // Baked without a cache, so the expected values do not depend on any entry.
    ASSERT_TRUE(expected.bake(yard()));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes go under the yard's own name. For the other scene's entry this means a file
        // that is intact in itself, and has to be refused because it belongs to another input.
        writeAll(entry, c.damage(good, other));
        // Without this, the message from the previous case would satisfy the log check below.
        log::clearRecord();
        NavMesh mesh;
        ASSERT_TRUE(mesh.bake(yard(), {}, &cache));
        EXPECT_FALSE(mesh.bakedFromCache());
        EXPECT_TRUE(log::contains("baking it again"));
        EXPECT_EQ(mesh.polygonCount(), expected.polygonCount());
        EXPECT_NEAR(detour(mesh), detour(expected), 1e-4f);
        // Byte equality also requires that baking the same input twice gives identical output.
        EXPECT_EQ(readAll(entry), good) << "the fresh bake replaced the bad entry";
    }
}

// The areas shipped with the assets: read when the written folder has none, checked like any
// entry, never written; a damaged one is baked again into the written folder, which is read first
// from then on.
TEST_F(NavBakeCacheTest, AShippedAreaIsReadWhenSoundAndBakedAgainWhenNot) {
    const fs::path shipped = folder / "shipped", written = folder / "written";
    {
        // A cache whose own folder is the shipped one fills it, standing in for the step that
        // prepares the assets.
        NavMesh mesh;
        NavBakeCache baker(shipped);
        ASSERT_TRUE(mesh.bake(yard(), {}, &baker));
    }
    // The file name depends on the key and not on the folder, so one name serves both places.
    const auto name = NavBakeCache(shipped).entryPath(NavBakeCache::keyOf(yard(), {})).filename();
    const std::string good = readAll(shipped / name);
    // The first shipped folder does not exist and has to be passed over to reach the second.
    NavBakeCache cache(written, {folder / "not-there", shipped});

    NavMesh fromShipped;
    ASSERT_TRUE(fromShipped.bake(yard(), {}, &cache));
    EXPECT_TRUE(fromShipped.bakedFromCache());
    EXPECT_FALSE(fs::exists(written / name)) << "a sound shipped area is not copied";
    EXPECT_GT(detour(fromShipped), 12.5f);

    NavBakeInput moved = yard();
    // Moving the wall changes the key, so the entry in the shipped folder no longer matches by
    // name.
    moved.obstacles[0].center.x = 3;
    NavMesh other;
    ASSERT_TRUE(other.bake(moved, {}, &cache));
    EXPECT_FALSE(other.bakedFromCache()) << "the shipped area is another geometry's";

    std::string damaged = good;
    damaged[damaged.size() - 7] ^= 0x20;
    writeAll(shipped / name, damaged);
    log::clearRecord();
    NavMesh rebaked;
    // The written folder still has no file of this name, so the lookup reaches the damaged shipped
    // one.
    ASSERT_TRUE(rebaked.bake(yard(), {}, &cache));
    EXPECT_FALSE(rebaked.bakedFromCache());
    EXPECT_TRUE(log::contains("is damaged; baking it again"));
    EXPECT_EQ(readAll(written / name), good) << "baked again into the written folder";
    EXPECT_EQ(readAll(shipped / name), damaged) << "the shipped folder is never written";

    // The record still holds the message of the last bake, which would make the final check fail.
    log::clearRecord();
    NavMesh again;
    ASSERT_TRUE(again.bake(yard(), {}, &cache));
    EXPECT_TRUE(again.bakedFromCache());
    // The shipped file is still damaged, so reading it first would have logged the message again.
    EXPECT_FALSE(log::contains("baking it again")) << "the written folder is read first";
}

// A cache with no folder of its own still reads what was shipped, and writes nothing.
TEST_F(NavBakeCacheTest, ACacheWithoutAFolderOnlyReadsTheShippedAreas) {
    const fs::path shipped = folder / "shipped";
    {
        NavMesh mesh;
        NavBakeCache baker(shipped);
        ASSERT_TRUE(mesh.bake(yard(), {}, &baker));
    }
    // The empty path means no folder to write to; the shipped list is still searched.
    NavBakeCache cache({}, {shipped});
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake(yard(), {}, &cache));
    EXPECT_TRUE(mesh.bakedFromCache());
    NavBakeInput moved = yard();
    moved.obstacles[0].center.x = 3;
    // The same mesh is baked a second time, so bakedFromCache has to report the latest bake and
    // not the first.
    ASSERT_TRUE(mesh.bake(moved, {}, &cache));
    EXPECT_FALSE(mesh.bakedFromCache());
    // The one file is the baker's. A stored bake of the moved wall would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(shipped), fs::directory_iterator()), 1);
}

TEST_F(NavBakeCacheTest, TheKeyFollowsEverythingTheBakeReads) {
    const uint64_t base = NavBakeCache::keyOf(yard(), {});
    struct Case {
        const char* name;
        std::function<void(NavBakeInput&, NavBakeSettings&)> change;
        bool changesKey;
    };
    const Case cases[] = {
        {"an obstacle moved", [](auto& in, auto&) { in.obstacles[0].center.x += 0.01f; }, true},
        {"an obstacle turned",
         [](auto& in, auto&) {
             // These are Euler angles in radians, a turn of about 17 degrees about y.
             in.obstacles[0].rotation = glm::quat({0, 0.3f, 0});
         },
         true},
        {"an obstacle added", [](auto& in, auto&) { in.obstacles.push_back(in.obstacles[0]); }, true},
        {"a floor grown", [](auto& in, auto&) { in.walkableBoxes[0].halfExtents.x += 1; }, true},
        {"a floor that is triangles",
         [](auto& in, auto&) {
             in.triangles = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
         },
         true},
        {"a floor moved from boxes to obstacles",
         [](auto& in, auto&) {
             // The floor goes in front of the wall, so the boxes read in sequence are the same as
             // before. A key that ran the lists together without marking where one ends would not
             // change here.
             in.obstacles.insert(in.obstacles.begin(), in.walkableBoxes[0]);
             in.walkableBoxes.clear();
         },
         true},
        {"the cell size", [](auto&, auto& s) { s.cellSize = 0.25f; }, true},
        {"the agent radius", [](auto&, auto& s) { s.agentRadius = 0.5f; }, true},
        {"the tile size", [](auto&, auto& s) { s.tileSize = 32; }, true},
        {"the thread count", [](auto&, auto& s) { s.threads = 3; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavBakeInput input = yard();
        NavBakeSettings settings;
        c.change(input, settings);
        // One comparison covers both kinds of case: the thread count must leave the key alone, so
        // that an entry can be reused whatever number of threads baked it.
        EXPECT_EQ(NavBakeCache::keyOf(input, settings) != base, c.changesKey);
    }
}

TEST_F(NavBakeCacheTest, AFolderThatCannotBeWrittenStillBakes) {
    fs::create_directories(folder.parent_path());
    // A plain file at the folder's path makes creating the folder or a file inside it fail, even
    // for a user with full rights.
    writeAll(folder, "a plain file where the folder should be");
    NavBakeCache cache(folder);
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake(yard(), {}, &cache));
    EXPECT_GT(mesh.polygonCount(), 0);
    NavMesh again;
    ASSERT_TRUE(again.bake(yard(), {}, &cache));
    // Nothing could be stored, so the second bake has to compute the area as well.
    EXPECT_FALSE(again.bakedFromCache());
    fs::remove(folder);
}

}  // namespace
}  // namespace fd
