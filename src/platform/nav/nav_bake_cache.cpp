/*
 * Keeps finished nav mesh bakes on disk, so that the same input can be loaded instead of baked
 * again. keyOf() hashes the geometry, settings and build traits into a key that names the file and
 * is repeated in its header. load() tries the written folder, then the shipped ones; loadFile()
 * returns a bake only when header, checksum, counts and tile sizes agree, and nullopt otherwise.
 * store() writes the fields in the order loadFile() reads them, then prunes. shared() builds one
 * process-wide instance on demand, from settings guarded by a mutex.
 */
#include "platform/nav/nav_bake_cache.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/prefs/atomic_file.h"
#include "platform/prefs/data_dir.h"

#ifndef FD_NAV_LIBRARY_BUILD
// Hashed into each key, so builds that define this differently do not find each other's entries.
#define FD_NAV_LIBRARY_BUILD "unknown"
#endif

namespace fd {
namespace {

// Exactly eight characters with no terminating zero, so it is copied and compared by size and
// never as a C string.
constexpr char kMagic[8] = {'F', 'D', 'N', 'A', 'V', 'C', 'A', 'C'};
// Bump whenever the bake itself changes what it makes from the same input, or the entry layout
// changes: older entries then stop matching and are rebaked.
constexpr uint32_t kBakeFormat = 3;
// Entries beyond this many are removed, oldest first; a game has a handful of scenes.
constexpr size_t kMaxEntries = 16;
// A whole town's area is a few megabytes; anything far larger is not one of ours.
constexpr size_t kMaxEntryBytes = size_t{256} << 20;

// A 64-bit hash over words (a multiply-xorshift mix); for telling inputs apart and noticing damage,
// not for defending against someone crafting collisions.
class Hasher {
public:
    explicit Hasher(uint64_t seed = 0x9e3779b97f4a7c15ull) : h_(seed) {}

    // Mixes whole words, then the 0 to 7 leftover bytes with the low byte of the size in the top
    // byte. That tells a run of 2 bytes from the same run with a zero byte added. Splitting one
    // run over two calls gives another hash.
    void bytes(const void* data, size_t size) {
        auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            mix(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p + i, size - i);
        mix(tail ^ (static_cast<uint64_t>(size) << 56));
    }
    template <typename T>
    void value(const T& v) {
        // Padding bytes could differ between equal values and change the key, so padded types are
        // refused. Floats need their own clause because 0.0 and -0.0 compare equal with different
        // bits; here they hash differently.
        static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>);
        bytes(&v, sizeof v);
    }
    // The count goes in first, so moving a box from the end of one list to the start of the next
    // changes the key even though the joined floats stay the same. floatsPerItem has to cover the
    // whole of T; keyOf() asserts the sizes it relies on.
    template <typename T>
    void floats(const std::vector<T>& items, size_t floatsPerItem) {
        static_assert(std::is_trivially_copyable_v<T>);
        // Each item is plain floats with no padding between them (checked where it matters).
        value(items.size());
        if (!items.empty()) bytes(items.data(), items.size() * floatsPerItem * sizeof(float));
    }
    uint64_t result() const {
        uint64_t x = h_;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return x;
    }

private:
    void mix(uint64_t w) {
        h_ ^= w;
        h_ *= 0xbf58476d1ce4e5b9ull;
        h_ ^= h_ >> 31;
    }
    uint64_t h_;
};

uint64_t checksum(const char* data, size_t size) {
    Hasher h(0x243f6a8885a308d3ull);
    h.bytes(data, size);
    return h.result();
}

class Writer {
public:
    template <typename T>
    void put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    std::string out;
};

class Reader {
public:
    Reader(const char* data, size_t size) : p_(data), end_(data + size) {}
    template <typename T>
    bool get(T& v) {
        // Compares against the bytes left instead of advancing the pointer first, so a huge size
        // read from a file cannot push it past the end. A failed read moves nothing.
        if (static_cast<size_t>(end_ - p_) < sizeof v) return false;
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return true;
    }
    bool take(std::string& out, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n) return false;
        out.assign(p_, n);
        p_ += n;
        return true;
    }
    bool atEnd() const { return p_ == end_; }

private:
    const char* p_;
    const char* end_;
};

struct Header {
    char magic[8];
    uint64_t key;
    uint64_t payloadBytes;
    uint64_t payloadChecksum;
};
// The struct is written to disk as raw memory, so it must have no padding.
static_assert(std::has_unique_object_representations_v<Header>);

// True when the tile's header describes exactly the bytes it came with, the way Detour lays a tile
// out, so adding it can never read past its end.
bool tileShapeIsSound(const NavCachedTile& tile, int maxPolys) {
    if (tile.bytes.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, tile.bytes.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // The upper limit also keeps the size products below within the int that dtAlign4 takes.
    for (int c : counts)
        if (c < 0 || c > (1 << 20)) return false;
    // The count stored beside the tile must match the one inside it, and fit the maxPolys of the
    // whole mesh.
    if (h.polyCount != tile.polygons || h.polyCount > maxPolys) return false;
    const size_t expected =
        static_cast<size_t>(dtAlign4(sizeof(dtMeshHeader))) + dtAlign4(sizeof(float) * 3 * h.vertCount) +
        dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
        dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) + dtAlign4(sizeof(float) * 3 * h.detailVertCount) +
        dtAlign4(4 * h.detailTriCount) + dtAlign4(sizeof(dtBVNode) * h.bvNodeCount) +
        dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    return expected == tile.bytes.size();
}

std::string hex(uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    // Fills from the right, lowest digit first, and keeps leading zeros: 0x1f gives fourteen zeros
    // and then 1f.
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

// Keeps the folder from filling up with the areas of scenes long since changed.
void pruneOldEntries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const auto name = it->path().filename().string();
        // Matches the names entryPath() makes, so other files in the folder are left alone. The
        // two must change together.
        if (name.rfind("walkable-", 0) != 0 || it->path().extension() != ".bin") continue;
        entries.emplace_back(it->last_write_time(ec), it->path());
    }
    if (entries.size() <= kMaxEntries) return;
    std::sort(entries.begin(), entries.end());
    // Sorted by time with the path breaking ties, so the oldest come first. With 18 entries, 0 and
    // 1 go and 16 stay.
    for (size_t i = 0; i + kMaxEntries < entries.size(); ++i) fs::remove(entries[i].second, ec);
}

std::mutex sharedMutex;
std::unique_ptr<NavBakeCache> sharedCache;
// The folder written, once chosen (setSharedFolder or the default), and the shipped ones.
std::optional<std::optional<std::filesystem::path>> sharedFolder;
std::vector<std::filesystem::path> sharedShipped;
// Kept apart from sharedCache because null is a valid result too: with no folder to read or write,
// shared() returns null without building again.
bool sharedBuilt = false;

}  // namespace

NavBakeCache::NavBakeCache(std::filesystem::path folder, std::vector<std::filesystem::path> shipped)
    : folder_(std::move(folder)), shipped_(std::move(shipped)) {}

// The cache stays owned here. The pointer lasts until a call that follows one of the setters
// builds a replacement.
NavBakeCache* NavBakeCache::shared() {
    std::lock_guard lock(sharedMutex);
    if (!sharedFolder) sharedFolder = defaultCacheFolder();
    if (!sharedBuilt) {
        sharedBuilt = true;
        const std::filesystem::path folder = sharedFolder->value_or(std::filesystem::path());
        sharedCache = folder.empty() && sharedShipped.empty()
                          ? nullptr
                          : std::make_unique<NavBakeCache>(folder, sharedShipped);
    }
    return sharedCache.get();
}

void NavBakeCache::setSharedFolder(std::optional<std::filesystem::path> folder) {
    std::lock_guard lock(sharedMutex);
    // Sets the outer optional even when the argument is empty, so "no folder" counts as a choice
    // and shared() does not fall back on the default.
    sharedFolder.emplace(std::move(folder));
    sharedBuilt = false;
}

void NavBakeCache::setShippedFolders(std::vector<std::filesystem::path> folders) {
    std::lock_guard lock(sharedMutex);
    sharedShipped = std::move(folders);
    sharedBuilt = false;
}

uint64_t NavBakeCache::keyOf(const NavBakeInput& input, const NavBakeSettings& s) {
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    static_assert(sizeof(NavBox) == 10 * sizeof(float));
    Hasher h;
    h.value(kBakeFormat);
    h.value(DT_NAVMESH_MAGIC);
    h.value(DT_NAVMESH_VERSION);
    // Tiles are stored as raw Detour structs, so builds with other pointer, reference or header
    // sizes must get other keys.
    h.value(sizeof(void*));
    h.value(sizeof(dtPolyRef));
    h.value(sizeof(dtMeshHeader));
    const std::string library = FD_NAV_LIBRARY_BUILD;
    h.bytes(library.data(), library.size());
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb,
                    s.agentMaxSlopeDegrees, s.minRegionArea, s.maxEdgeLength, s.maxEdgeError})
        h.value(f);
    h.value(s.tileSize);
    h.value(s.plainTiles);
    // Order counts: the same triangles listed in another sequence give another key and so a new
    // bake.
    h.floats(input.triangles, 3);
    h.floats(input.walkableBoxes, 10);
    h.floats(input.obstacles, 10);
    return h.result();
}

std::filesystem::path NavBakeCache::entryPath(uint64_t key) const {
    return folder_ / ("walkable-" + hex(key) + ".bin");
}

std::optional<NavCachedBake> NavBakeCache::load(uint64_t key) const {
    // An entry refused here does not end the search; a shipped copy under the same name may still
    // serve.
    if (!folder_.empty())
        if (auto bake = loadFile(entryPath(key), key)) return bake;
    const std::filesystem::path name = entryPath(key).filename();
    for (const auto& shipped : shipped_)
        if (auto bake = loadFile(shipped / name, key)) return bake;
    return std::nullopt;
}

std::optional<NavCachedBake> NavBakeCache::loadFile(const std::filesystem::path& path, uint64_t key) const {
    const FileReadResult file = readWholeFile(path, kMaxEntryBytes);
    // A missing entry is the ordinary first-run case and passes without a warning, unlike the
    // refusals below.
    if (file.status == FileReadStatus::Missing) return std::nullopt;
    auto refuse = [&](const char* why) -> std::optional<NavCachedBake> {
        log::warning("navigation: the cached walkable area " + path.string() + " is " + why +
                     "; baking it again");
        return std::nullopt;
    };
    if (file.status != FileReadStatus::Read) return refuse("unreadable");
    const std::string& bytes = file.bytes;
    Header header;
    if (bytes.size() < sizeof header) return refuse("cut short");
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return refuse("not a walkable area");
    // The name alone is not enough, since a file can be copied or renamed; the key in the header
    // has to agree.
    if (header.key != key) return refuse("for other geometry");
    if (header.payloadBytes != bytes.size() - sizeof header) return refuse("cut short");
    const char* payload = bytes.data() + sizeof header;
    if (checksum(payload, bytes.size() - sizeof header) != header.payloadChecksum) return refuse("damaged");

    NavCachedBake bake;
    Reader r(payload, bytes.size() - sizeof header);
    uint32_t tileCount = 0;
    // tileCount is held to maxTiles before the resize below allocates for it, and a negative
    // maxTiles counts as 0. With maxTiles 64, a count of 65 is refused.
    if (!r.get(bake.origin) || !r.get(bake.tileWidth) || !r.get(bake.tileHeight) || !r.get(bake.maxTiles) ||
        !r.get(bake.maxPolys) || !r.get(tileCount) ||
        tileCount > static_cast<uint32_t>(std::max(bake.maxTiles, 0)))
        return refuse("damaged");
    bake.tiles.resize(tileCount);
    for (auto& tile : bake.tiles) {
        uint32_t size = 0;
        if (!r.get(tile.polygons) || !r.get(size) || !r.take(tile.bytes, size) ||
            !tileShapeIsSound(tile, bake.maxPolys))
            return refuse("damaged");
    }
    // Bytes left over mean that the reader and the data disagree about the layout.
    if (!r.atEnd()) return refuse("damaged");
    log::info("navigation: the walkable area read from " + path.string());
    return bake;
}

// Returns false when there is no folder to write or the write fails. The payload is built first
// because the header needs its size and checksum.
bool NavBakeCache::store(uint64_t key, const NavCachedBake& bake) const {
    if (folder_.empty()) return false;
    Writer w;
    w.put(bake.origin);
    w.put(bake.tileWidth);
    w.put(bake.tileHeight);
    w.put(bake.maxTiles);
    w.put(bake.maxPolys);
    w.put(static_cast<uint32_t>(bake.tiles.size()));
    for (auto& tile : bake.tiles) {
        w.put(tile.polygons);
        w.put(static_cast<uint32_t>(tile.bytes.size()));
        w.out += tile.bytes;
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    header.payloadBytes = w.out.size();
    header.payloadChecksum = checksum(w.out.data(), w.out.size());
    std::string file(reinterpret_cast<const char*>(&header), sizeof header);
    file += w.out;
    const FileWriteResult written = replaceFileAtomically(entryPath(key), file);
    if (!written.ok) {
        // Warns once per process, so a folder that cannot be written does not repeat the message
        // at each bake.
        static std::once_flag reported;
        std::call_once(
            reported, [&] { log::warning("navigation: the walkable area is not cached: " + written.error); });
        return false;
    }
    pruneOldEntries(folder_);
    log::info("navigation: the walkable area baked and kept in " + entryPath(key).string());
    return true;
}

}  // namespace fd
