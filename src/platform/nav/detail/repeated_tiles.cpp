/*
 * Lets tiles of a nav bake take over polygons already made from identical cells. A
 * HeightfieldCells snapshot carries a hash for the lookup and the full data for the comparison
 * that decides. On a miss in find(), the finished tile goes in through keep() or keepEmpty(), both
 * ending in add(). keep() first checks that polygonMeshBounds() and detailVerts() reproduce the
 * tile bit for bit, and otherwise stores nothing. One mutex guards the table.
 */
#include "platform/nav/detail/repeated_tiles.h"

#include <cstring>
#include <type_traits>

namespace fd::detail {
namespace {

static_assert(sizeof(rcCompactCell) == 4 && sizeof(rcCompactSpan) == 8, "compared byte for byte");

// A word at a time (a multiply-xorshift mix): for finding candidates, which are then compared whole.
std::uint64_t mixBytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xbf58476d1ce4e5b9ull;
        h ^= h >> 31;
    }
    // The tail starts out as the length, so a run that divides evenly into words still mixes it
    // in. Leftover bytes overwrite its front: with size 12 the loop takes one word and the last 4
    // bytes replace the tail's first 4.
    std::uint64_t tail = size;
    // An empty run may come with no buffer at all: nothing to copy then, and no null to hand on.
    if (size > i) std::memcpy(&tail, p + i, size - i);
    h = (h ^ tail) * 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 31);
}

template <typename T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Compares bits, not values: 0.0 and -0.0 count as different here, and a NaN matches an identical
// NaN.
bool sameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

HeightfieldCells::HeightfieldCells(const rcCompactHeightfield& chf)
    : width(chf.width),
      height(chf.height),
      cells(chf.cells,
            chf.cells + static_cast<std::size_t>(chf.width) * static_cast<std::size_t>(chf.height)),
      spans(chf.spans, chf.spans + chf.spanCount),
      areas(chf.areas, chf.areas + chf.spanCount) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    h = mixBytes(h, &width, sizeof width);
    h = mixBytes(h, &height, sizeof height);
    h = mixBytes(h, cells.data(), cells.size() * sizeof(rcCompactCell));
    h = mixBytes(h, spans.data(), spans.size() * sizeof(rcCompactSpan));
    hash = mixBytes(h, areas.data(), areas.size());
}

bool HeightfieldCells::operator==(const HeightfieldCells& other) const {
    return width == other.width && height == other.height && hash == other.hash &&
           sameBytes(cells, other.cells) && sameBytes(spans, other.spans) && sameBytes(areas, other.areas);
}

// With borderSize 4 and cs 0.25 each side moves in by 1; with walkableHeight 10 and ch 0.2 the top
// rises by 2. keep() compares the results bitwise, so the float arithmetic must not be rearranged.
void polygonMeshBounds(const rcConfig& c, float bmin[3], float bmax[3]) {
    // The compact heightfield keeps the heightfield's bounds with room for a person on top; the
    // contours take the border off, and the polygon mesh keeps the contours' bounds.
    rcVcopy(bmin, c.bmin);
    rcVcopy(bmax, c.bmax);
    bmax[1] += c.walkableHeight * c.ch;
    const float pad = c.borderSize * c.cs;
    bmin[0] += pad;
    bmin[2] += pad;
    bmax[0] -= pad;
    bmax[2] -= pad;
}

std::vector<float> TilePolygons::detailVerts(const float orig[3], float cs, float ch) const {
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(npolys) * static_cast<std::size_t>(nvp) * 3);
    for (int i = 0; i < npolys; ++i) {
        // A polygon takes 2 * nvp entries with its corners in the first half, so with nvp 6
        // polygon 2 starts at entry 24. A polygon of fewer corners ends at RC_MESH_NULL_IDX.
        const unsigned short* p = &polys[static_cast<std::size_t>(i) * 2 * static_cast<std::size_t>(nvp)];
        for (int j = 0; j < nvp && p[j] != RC_MESH_NULL_IDX; ++j) {
            const unsigned short* v = &verts[static_cast<std::size_t>(p[j]) * 3];
            // Each corner in the tile's cells, then moved to where the tile stands (a cell higher).
            float x = v[0] * cs, y = v[1] * ch, z = v[2] * cs;
            // With v (4, 2, 8), cs 0.5, ch 0.25 and orig (10, 1, 20) the corner lands at (12,
            // 1.75, 24). Regrouping the sums could change the last bits.
            x += orig[0];
            y += orig[1] + ch;
            z += orig[2];
            out.insert(out.end(), {x, y, z});
        }
    }
    return out;
}

std::shared_ptr<const TilePolygons> RepeatedTiles::find(const HeightfieldCells& cells) const {
    std::lock_guard lock(mutex_);
    auto [first, last] = tiles_.equal_range(cells.hash);
    for (auto it = first; it != last; ++it)
        if (it->second.first == cells) return it->second.second;
    return nullptr;
}

void RepeatedTiles::add(HeightfieldCells cells, std::shared_ptr<const TilePolygons> polygons) {
    std::lock_guard lock(mutex_);
    auto [first, last] = tiles_.equal_range(cells.hash);
    // Two workers can both miss in find() and make the same tile; the later result is dropped
    // here.
    for (auto it = first; it != last; ++it)
        if (it->second.first == cells) return;
    const std::uint64_t hash = cells.hash;
    tiles_.emplace(hash, std::make_pair(std::move(cells), std::move(polygons)));
}

void RepeatedTiles::keepEmpty(HeightfieldCells cells) {
    // The default npolys of 0 under a non-null pointer tells a tile that made nothing from one not
    // yet seen.
    add(std::move(cells), std::make_shared<TilePolygons>());
}

void RepeatedTiles::keep(HeightfieldCells cells, const rcConfig& c, const rcPolyMesh& pmesh,
                         const rcPolyMeshDetail& dmesh) {
    float bmin[3], bmax[3];
    polygonMeshBounds(c, bmin, bmax);
    for (int k = 0; k < 3; ++k)
        if (!sameFloat(bmin[k], pmesh.bmin[k]) || !sameFloat(bmax[k], pmesh.bmax[k])) return;
    auto t = std::make_shared<TilePolygons>();
    const auto nvp = static_cast<std::size_t>(pmesh.nvp);
    const auto npolys = static_cast<std::size_t>(pmesh.npolys);
    t->nverts = pmesh.nverts;
    t->npolys = pmesh.npolys;
    t->nvp = pmesh.nvp;
    t->verts.assign(pmesh.verts, pmesh.verts + static_cast<std::size_t>(pmesh.nverts) * 3);
    t->polys.assign(pmesh.polys, pmesh.polys + npolys * 2 * nvp);
    t->areas.assign(pmesh.areas, pmesh.areas + npolys);
    t->flags.assign(pmesh.flags, pmesh.flags + npolys);
    if (dmesh.nmeshes != pmesh.npolys) return;
    t->meshes.assign(dmesh.meshes, dmesh.meshes + npolys * 4);
    t->tris.assign(dmesh.tris, dmesh.tris + static_cast<std::size_t>(dmesh.ntris) * 4);
    // Each polygon's detail vertices must be its corners and nothing else, in order.
    const std::vector<float> verts = t->detailVerts(pmesh.bmin, pmesh.cs, pmesh.ch);
    if (verts.empty() || verts.size() != static_cast<std::size_t>(dmesh.nverts) * 3 ||
        std::memcmp(verts.data(), dmesh.verts, verts.size() * sizeof(float)) != 0)
        return;
    // Equal vertex lists are not enough: each polygon's entry must also start where the previous
    // one ended and count exactly its corners. A triangle followed by a quad needs bases 0 and 3
    // and counts 3 and 4.
    unsigned int base = 0;
    for (std::size_t i = 0; i < npolys; ++i) {
        unsigned int corners = 0;
        while (corners < nvp && t->polys[i * 2 * nvp + corners] != RC_MESH_NULL_IDX) ++corners;
        if (t->meshes[i * 4] != base || t->meshes[i * 4 + 1] != corners) return;
        base += corners;
    }
    add(std::move(cells), std::move(t));
}

}  // namespace fd::detail
