#pragma once
// Baked walkable areas kept on disk between runs, so a scene's area is baked once and read back on
// every later load of the same geometry.
//
// How to use:
//   NavBakeCache cache(folder);           // or NavBakeCache::shared() for the game's own folder
//   mesh.bake(input, settings, &cache);   // reads a matching entry, else bakes and stores one
//
// Besides the folder it writes, a cache may read entries from folders it never writes: the areas
// baked when the game was built, shipped with its assets (`familyday --bake-walkable`), so a fresh
// install starts with them. They are looked at after the written folder and checked the same way;
// an entry baked for other geometry is never even opened, since the name is the key.
//
// An entry is found by a hash of everything the bake reads: the geometry, the settings (the thread
// count aside, it changes nothing baked), the entry format and the navigation library build. Every
// entry is checked before it is used (its stated key, its length, a checksum of its contents and the
// shape of every tile); one that fails any check is ignored and replaced by a fresh bake, never
// trusted. Entries are written atomically, so a crash or a second game writing the same entry leaves
// either a whole old or a whole new file. Failing to write is logged once and otherwise harmless.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fd {

struct NavBakeInput;
struct NavBakeSettings;

// One baked tile exactly as Detour packs it, with the polygon count it holds.
struct NavCachedTile {
    std::string bytes;
    int polygons = 0;
};

// What a bake produces, short of the live Detour objects.
struct NavCachedBake {
    float origin[3] = {0, 0, 0};
    float tileWidth = 0;
    float tileHeight = 0;
    int maxTiles = 0;
    int maxPolys = 0;
    std::vector<NavCachedTile> tiles;
};

class NavBakeCache {
public:
    // An empty `folder` writes nothing (the shipped folders are still read).
    explicit NavBakeCache(std::filesystem::path folder, std::vector<std::filesystem::path> shipped = {});

    // The game's cache: $XDG_CACHE_HOME/familyday, else ~/.cache/familyday, with the shipped
    // folders the program named. Tests and benchmarks point it elsewhere with setSharedFolder; an
    // empty path keeps nothing on disk. Null when there is neither a folder nor a shipped one.
    static NavBakeCache* shared();
    static void setSharedFolder(std::optional<std::filesystem::path> folder);
    // The folders of baked areas shared() reads besides its own (none until set).
    static void setShippedFolders(std::vector<std::filesystem::path> folders);

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<std::filesystem::path>& shippedFolders() const { return shipped_; }

    static uint64_t keyOf(const NavBakeInput& input, const NavBakeSettings& settings);
    std::filesystem::path entryPath(uint64_t key) const;

    // The entry for the key from the written folder, else from the first shipped folder that has
    // a sound one; nothing when none has (each that fails a check is logged; the area is rebaked).
    std::optional<NavCachedBake> load(uint64_t key) const;
    // Into the written folder only.
    bool store(uint64_t key, const NavCachedBake& bake) const;

private:
    std::optional<NavCachedBake> loadFile(const std::filesystem::path& path, uint64_t key) const;

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> shipped_;
};

}  // namespace fd
