#pragma once
// Baked walkable areas kept on disk between runs, so a scene's area is baked once and read back on
// every later load of the same geometry.
//
// How to use:
//   NavBakeCache cache(folder);           // or NavBakeCache::shared() for the game's own folder
//   mesh.bake(input, settings, &cache);   // reads a matching entry, else bakes and stores one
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
    explicit NavBakeCache(std::filesystem::path folder);

    // The game's cache: $XDG_CACHE_HOME/familyday, else ~/.cache/familyday. Tests and benchmarks
    // point it elsewhere with setSharedFolder; an empty path keeps nothing on disk.
    static NavBakeCache* shared();
    static void setSharedFolder(std::optional<std::filesystem::path> folder);

    const std::filesystem::path& folder() const { return folder_; }

    static uint64_t keyOf(const NavBakeInput& input, const NavBakeSettings& settings);
    std::filesystem::path entryPath(uint64_t key) const;

    // Nothing when there is no entry for the key or it fails a check (logged, then rebaked).
    std::optional<NavCachedBake> load(uint64_t key) const;
    bool store(uint64_t key, const NavCachedBake& bake) const;

private:
    std::filesystem::path folder_;
};

// The cache folder by the XDG rules: $XDG_CACHE_HOME/familyday when it is an absolute path, else
// $HOME/.cache/familyday; nothing when neither is known.
std::optional<std::filesystem::path> defaultCacheFolder();

}  // namespace fd
