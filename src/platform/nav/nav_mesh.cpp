#include "platform/nav/nav_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/nav/detail/nav_mesh_impl.h"
#include "platform/nav/detail/repeated_tiles.h"
#include "platform/nav/nav_bake_cache.h"

namespace fd {
namespace {

constexpr int kMaxVertsPerPolygon = 6;
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxQueryNodes = 4096;
// Detour packs tile, polygon and salt into 32 bits and needs at least 10 bits of salt.
constexpr int kMaxTileBits = 12;
constexpr int kRefBits = 22;
// Far beyond any town; stops a stray far-away triangle from asking for gigabytes of voxels.
constexpr float kMaxExtent = 4000.0f;

struct Rect {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

struct Obstacle {
    std::vector<float> hull;  // x, y, z per corner of the footprint (y unused)
    float minY = 0, maxY = 0;
    Rect rect;
};

struct Triangle {
    glm::vec3 a, b, c;
};

// All walkable triangles flattened for Recast, plus each triangle's footprint for binning.
struct Geometry {
    std::vector<float> verts;
    std::vector<unsigned char> areas;  // one per triangle
    std::vector<Rect> rects;           // one per triangle
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    int triangleCount() const { return static_cast<int>(areas.size()); }

    void build(const std::vector<Triangle>& tris, float minNormalY, float cellHeight) {
        for (auto& t : tris)
            for (const glm::vec3* p : {&t.a, &t.b, &t.c}) {
                min = glm::min(min, *p);
                max = glm::max(max, *p);
            }
        for (auto& t : tris) {
            glm::vec3 n = glm::cross(t.b - t.a, t.c - t.a);
            float len = glm::length(n);
            if (!(len > 1e-12f)) continue;  // degenerate, or not a number
            float up = n.y / len;
            // Undersides at the very bottom have nothing beneath them to be a ceiling for; the
            // ground's underside would otherwise double the work of every column.
            if (up < 0 && std::max({t.a.y, t.b.y, t.c.y}) <= min.y + cellHeight) continue;
            areas.push_back(up >= minNormalY ? RC_WALKABLE_AREA : RC_NULL_AREA);
            rects.push_back({std::min({t.a.x, t.b.x, t.c.x}), std::min({t.a.z, t.b.z, t.c.z}),
                             std::max({t.a.x, t.b.x, t.c.x}), std::max({t.a.z, t.b.z, t.c.z})});
            for (const glm::vec3* p : {&t.a, &t.b, &t.c}) verts.insert(verts.end(), {p->x, p->y, p->z});
        }
    }
};

std::array<glm::vec3, 8> corners(const NavBox& box) {
    std::array<glm::vec3, 8> out;
    glm::quat q = glm::normalize(box.rotation);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 s{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        out[i] = box.center + q * (s * box.halfExtents);
    }
    return out;
}

void addBox(std::vector<Triangle>& out, const NavBox& box) {
    auto c = corners(box);
    // The six faces by corner index (bit 0: +x, bit 1: +y, bit 2: +z), each turned to face outwards.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (auto& f : kFaces) {
        Triangle t1{c[f[0]], c[f[1]], c[f[2]]}, t2{c[f[0]], c[f[2]], c[f[3]]};
        glm::vec3 faceCenter = (c[f[0]] + c[f[2]]) * 0.5f;
        if (glm::dot(glm::cross(t1.b - t1.a, t1.c - t1.a), faceCenter - box.center) < 0) {
            std::swap(t1.b, t1.c);
            std::swap(t2.b, t2.c);
        }
        out.push_back(t1);
        out.push_back(t2);
    }
}

float cross2(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

Obstacle makeObstacle(const NavBox& box, const NavBakeSettings& s) {
    auto c = corners(box);
    std::vector<glm::vec2> pts;
    Obstacle o;
    o.minY = std::numeric_limits<float>::max();
    o.maxY = std::numeric_limits<float>::lowest();
    for (auto& p : c) {
        pts.push_back({p.x, p.z});
        o.minY = std::min(o.minY, p.y);
        o.maxY = std::max(o.maxY, p.y);
    }
    // Convex hull of the footprint (monotone chain).
    std::sort(pts.begin(), pts.end(),
              [](auto& a, auto& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross2(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k > 1 ? k - 1 : k);
    o.rect = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (auto& p : hull) {
        o.hull.insert(o.hull.end(), {p.x, 0.0f, p.y});
        o.rect = {std::min(o.rect.minX, p.x), std::min(o.rect.minZ, p.y), std::max(o.rect.maxX, p.x),
                  std::max(o.rect.maxZ, p.y)};
    }
    // Anything hanging lower than a person's height over a floor blocks that floor; a floor level
    // with the obstacle's top (a slab resting on a wall) stays walkable.
    o.minY -= s.agentHeight;
    o.maxY -= s.cellHeight;
    return o;
}

template <typename T, void (*Free)(T*)>
struct RcDeleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

struct TileResult {
    unsigned char* data = nullptr;  // dtAlloc'ed; owned by the mesh once added
    int size = 0;
    int polygons = 0;
    bool plain = false;
    bool repeated = false;  // made from an earlier tile's polygons
    const char* failure = nullptr;
};

struct TileJob {
    int x = 0, z = 0;
    std::vector<int> triangles;
    std::vector<int> obstacles;
    TileResult result;
};

struct Baker {
    const Geometry& geometry;
    const std::vector<Obstacle>& obstacles;
    rcConfig cfg;
    glm::vec3 origin;
    float tileWorld = 0;

    bool plainTiles = true;
    // With the shortcuts on: tiles already made from the same cells, to be reused.
    detail::RepeatedTiles* repeated = nullptr;

    void build(TileJob& job, rcContext& ctx) const {
        rcConfig c = cfg;
        float border = static_cast<float>(c.borderSize) * c.cs;
        c.bmin[0] = origin.x + static_cast<float>(job.x) * tileWorld - border;
        c.bmin[1] = origin.y;
        c.bmin[2] = origin.z + static_cast<float>(job.z) * tileWorld - border;
        c.bmax[0] = origin.x + static_cast<float>(job.x + 1) * tileWorld + border;
        c.bmax[1] = cfg.bmax[1];
        c.bmax[2] = origin.z + static_cast<float>(job.z + 1) * tileWorld + border;
        if (plainTiles)
            if (auto height = plainFloorHeight(job, c); height && clearOfObstacles(job, c, *height))
                return buildPlain(job, c, *height);

        HeightfieldPtr solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
            job.result.failure = "out of memory for a heightfield";
            return;
        }
        if (!rasterise(job, c, *solid, ctx)) {
            job.result.failure = "rasterising failed";
            return;
        }
        rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

        CompactPtr chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) {
            job.result.failure = "compacting the heightfield failed";
            return;
        }
        solid.reset();
        // Holes go in before erosion so agents keep their radius away from obstacles too.
        for (int o : job.obstacles) {
            const Obstacle& ob = obstacles[o];
            rcMarkConvexPolyArea(&ctx, ob.hull.data(), static_cast<int>(ob.hull.size() / 3), ob.minY, ob.maxY,
                                 RC_NULL_AREA, *chf);
        }
        std::optional<detail::HeightfieldCells> cells;
        if (repeated) {
            cells.emplace(*chf);
            if (auto made = repeated->find(*cells)) return placeRepeated(*made, job, c);
        }
        // Layer regions: a fraction of the cost of watershed regions (which need a distance field over
        // every cell), with polygons that are as good for people walking between boxes.
        if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf) ||
            !rcBuildLayerRegions(&ctx, *chf, c.borderSize, c.minRegionArea)) {
            job.result.failure = "building regions failed";
            return;
        }
        ContoursPtr cset(rcAllocContourSet());
        if (!cset || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset)) {
            job.result.failure = "building contours failed";
            return;
        }
        if (cset->nconts == 0) {
            if (cells) repeated->keepEmpty(std::move(*cells));
            return;
        }
        PolyMeshPtr pmesh(rcAllocPolyMesh());
        if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh)) {
            job.result.failure = "building polygons failed";
            return;
        }
        DetailPtr dmesh(rcAllocPolyMeshDetail());
        if (!dmesh ||
            !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh)) {
            job.result.failure = "building the detail mesh failed";
            return;
        }
        if (pmesh->npolys == 0) {
            if (cells) repeated->keepEmpty(std::move(*cells));
            return;
        }
        if (pmesh->nverts >= 0xffff) {
            job.result.failure = "too many vertices in one tile";
            return;
        }
        for (int i = 0; i < pmesh->npolys; ++i)
            pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

        dtNavMeshCreateParams p = tileParams(job, c);
        p.verts = pmesh->verts;
        p.vertCount = pmesh->nverts;
        p.polys = pmesh->polys;
        p.polyAreas = pmesh->areas;
        p.polyFlags = pmesh->flags;
        p.polyCount = pmesh->npolys;
        p.nvp = pmesh->nvp;
        p.detailMeshes = dmesh->meshes;
        p.detailVerts = dmesh->verts;
        p.detailVertsCount = dmesh->nverts;
        p.detailTris = dmesh->tris;
        p.detailTriCount = dmesh->ntris;
        rcVcopy(p.bmin, pmesh->bmin);
        rcVcopy(p.bmax, pmesh->bmax);
        if (pack(p, job, pmesh->npolys) && cells) repeated->keep(std::move(*cells), c, *pmesh, *dmesh);
    }

    // A tile whose cells an earlier tile had: that tile's polygons, placed here.
    void placeRepeated(const detail::TilePolygons& made, TileJob& job, const rcConfig& c) const {
        if (made.npolys == 0) return;
        dtNavMeshCreateParams p = tileParams(job, c);
        detail::polygonMeshBounds(c, p.bmin, p.bmax);
        const std::vector<float> detailVerts = made.detailVerts(p.bmin, c.cs, c.ch);
        p.verts = made.verts.data();
        p.vertCount = made.nverts;
        p.polys = made.polys.data();
        p.polyAreas = made.areas.data();
        p.polyFlags = made.flags.data();
        p.polyCount = made.npolys;
        p.nvp = made.nvp;
        p.detailMeshes = made.meshes.data();
        p.detailVerts = detailVerts.data();
        p.detailVertsCount = static_cast<int>(detailVerts.size() / 3);
        p.detailTris = made.tris.data();
        p.detailTriCount = static_cast<int>(made.tris.size() / 4);
        if (pack(p, job, made.npolys)) job.result.repeated = true;
    }

    // The tile's triangles into its heightfield. A flat quad over the whole heightfield (the ground,
    // a floor, a square) gives every column the same span, so it is added to each column directly
    // instead of clipped cell by cell; everything else goes through the rasteriser. Spans merge
    // differently in another order, so the triangles keep theirs.
    bool rasterise(const TileJob& job, const rcConfig& c, rcHeightfield& solid, rcContext& ctx) const {
        std::vector<int> tris;
        std::vector<unsigned char> areas;
        tris.reserve(job.triangles.size() * 3);
        auto flush = [&] {
            const bool ok =
                areas.empty() ||
                rcRasterizeTriangles(&ctx, geometry.verts.data(), static_cast<int>(geometry.verts.size() / 3),
                                     tris.data(), areas.data(), static_cast<int>(areas.size()), solid,
                                     c.walkableClimb);
            tris.clear();
            areas.clear();
            return ok;
        };
        const size_t count = job.triangles.size();
        for (size_t i = 0; i < count; ++i) {
            const int t = job.triangles[i];
            const unsigned char area = geometry.areas[static_cast<size_t>(t)];
            if (plainTiles && i + 1 < count &&
                geometry.areas[static_cast<size_t>(job.triangles[i + 1])] == area)
                if (auto y = faceOverTile(t, job.triangles[i + 1], c)) {
                    if (!flush() || !fillColumns(*y, area, c, solid, ctx)) return false;
                    ++i;
                    continue;
                }
            tris.insert(tris.end(), {3 * t, 3 * t + 1, 3 * t + 2});
            areas.push_back(area);
        }
        return flush();
    }

    // The span the rasteriser makes of a flat face at height y, added to every column: y snapped
    // down and up to whole cells (its top at least one above its bottom); nothing outside the
    // heightfield's height. Both triangles of the quad add the same span where they meet, which
    // changes nothing the second time, so one span per column is the same.
    static bool fillColumns(float y, unsigned char area, const rcConfig& c, rcHeightfield& solid,
                            rcContext& ctx) {
        const float h = y - c.bmin[1];
        if (h < 0 || h > c.bmax[1] - c.bmin[1]) return true;
        const float ich = 1.0f / c.ch;
        const int bottom = std::clamp(static_cast<int>(std::floor(h * ich)), 0, RC_SPAN_MAX_HEIGHT);
        const int top = std::clamp(static_cast<int>(std::ceil(h * ich)), bottom + 1, RC_SPAN_MAX_HEIGHT);
        for (int z = 0; z < solid.height; ++z)
            for (int x = 0; x < solid.width; ++x)
                if (!rcAddSpan(&ctx, solid, x, z, static_cast<unsigned short>(bottom),
                               static_cast<unsigned short>(top), area, c.walkableClimb))
                    return false;
        return true;
    }

    // What every tile of the bake shares, whichever way its polygons were made.
    static dtNavMeshCreateParams tileParams(const TileJob& job, const rcConfig& c) {
        dtNavMeshCreateParams p{};
        p.walkableHeight = static_cast<float>(c.walkableHeight) * c.ch;
        p.walkableRadius = static_cast<float>(c.walkableRadius) * c.cs;
        p.walkableClimb = static_cast<float>(c.walkableClimb) * c.ch;
        p.tileX = job.x;
        p.tileY = job.z;
        p.tileLayer = 0;
        p.cs = c.cs;
        p.ch = c.ch;
        p.buildBvTree = true;
        return p;
    }

    static bool pack(dtNavMeshCreateParams& p, TileJob& job, int polygons) {
        if (!dtCreateNavMeshData(&p, &job.result.data, &job.result.size)) {
            job.result.failure = "packing the tile failed";
            return false;
        }
        job.result.polygons = polygons;
        return true;
    }

    // The height of the flat face two triangles of the tile make (a box's top or underside) when
    // they share an edge, making a convex quad that covers every corner of the tile's heightfield.
    std::optional<float> faceOverTile(int first, int second, const rcConfig& c) const {
        const float* v[6];
        for (int i = 0; i < 2; ++i) {
            const auto t = static_cast<size_t>(i == 0 ? first : second);
            for (size_t k = 0; k < 3; ++k) v[i * 3 + k] = &geometry.verts[9 * t + 3 * k];
        }
        const float y = v[0][1];
        for (auto* p : v)
            if (p[1] != y) return std::nullopt;
        // The corners of the second triangle that are not corners of the first: exactly one.
        int shared = 0, apart = -1;
        for (int k = 3; k < 6; ++k) {
            bool found = false;
            for (int j = 0; j < 3; ++j) found = found || (v[k][0] == v[j][0] && v[k][2] == v[j][2]);
            if (found)
                ++shared;
            else
                apart = k;
        }
        if (shared != 2) return std::nullopt;
        auto side = [](const float* a, const float* b, float x, float z) {
            return (b[0] - a[0]) * (z - a[2]) - (b[2] - a[2]) * (x - a[0]);
        };
        // The quad is convex when the shared edge is a diagonal: the two far corners on either side of
        // it, and its two ends on either side of the line between the far corners.
        int far = -1;
        const float* ends[2];
        for (int j = 0, e = 0; j < 3; ++j) {
            bool onShared = false;
            for (int k = 3; k < 6; ++k)
                onShared = onShared || (k != apart && v[k][0] == v[j][0] && v[k][2] == v[j][2]);
            if (onShared)
                ends[e++] = v[j];
            else
                far = j;
        }
        if (far < 0) return std::nullopt;
        const float* a = v[far];
        const float* b = v[apart];
        if (side(ends[0], ends[1], a[0], a[2]) * side(ends[0], ends[1], b[0], b[2]) >= 0 ||
            side(a, b, ends[0][0], ends[0][2]) * side(a, b, ends[1][0], ends[1][2]) >= 0)
            return std::nullopt;
        auto inTriangle = [&](const float* const* t, float x, float z) {
            const float d0 = side(t[0], t[1], x, z), d1 = side(t[1], t[2], x, z), d2 = side(t[2], t[0], x, z);
            return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
        };
        for (float x : {c.bmin[0], c.bmax[0]})
            for (float z : {c.bmin[2], c.bmax[2]})
                if (!inTriangle(v, x, z) && !inTriangle(v + 3, x, z)) return std::nullopt;
        return y;
    }

    // One span of a column of voxels, in cells of height, with its area.
    struct ColumnSpan {
        int bottom = 0, top = 0;
        unsigned char area = RC_NULL_AREA;
    };

    // Adds a span to a column as the rasteriser does: overlapping or touching spans merge, and the
    // merged span is walkable when a walkable one's top is within the climb of the merged top.
    static void addToColumn(std::vector<ColumnSpan>& column, ColumnSpan s, int climb) {
        size_t i = 0;
        while (i < column.size()) {
            const ColumnSpan& cur = column[i];
            if (cur.bottom > s.top) break;
            if (cur.top < s.bottom) {
                ++i;
                continue;
            }
            s.bottom = std::min(s.bottom, cur.bottom);
            s.top = std::max(s.top, cur.top);
            if (std::abs(s.top - cur.top) <= climb) s.area = std::max(s.area, cur.area);
            column.erase(column.begin() + static_cast<std::ptrdiff_t>(i));
        }
        column.insert(column.begin() + static_cast<std::ptrdiff_t>(i), s);
    }

    // The voxel height of the floor when every cell of the tile's heightfield, border included, holds
    // the same column: all its geometry is flat faces that each cover the whole heightfield (the
    // ground, a road laid over it). When that column keeps exactly one walkable span after the
    // rasteriser's filters, the voxels would give one square polygon at its top over the tile, its four
    // sides open to the neighbours, and nothing else.
    std::optional<int> plainFloorHeight(const TileJob& job, const rcConfig& c) const {
        const size_t count = job.triangles.size();
        if (count == 0 || count % 2 != 0) return std::nullopt;
        const float ich = 1.0f / c.ch;
        const float range = c.bmax[1] - c.bmin[1];
        std::vector<ColumnSpan> column;
        for (size_t i = 0; i < count; i += 2) {
            const int first = job.triangles[i], second = job.triangles[i + 1];
            const unsigned char area = geometry.areas[static_cast<size_t>(first)];
            if (geometry.areas[static_cast<size_t>(second)] != area) return std::nullopt;
            const auto y = faceOverTile(first, second, c);
            if (!y) return std::nullopt;
            // Snapped as the rasteriser snaps a flat face: its top a whole cell above its bottom at least.
            const float h = *y - c.bmin[1];
            if (h < 0 || h > range) return std::nullopt;
            const int bottom = std::clamp(static_cast<int>(std::floor(h * ich)), 0, RC_SPAN_MAX_HEIGHT);
            const int top = std::clamp(static_cast<int>(std::ceil(h * ich)), bottom + 1, RC_SPAN_MAX_HEIGHT);
            addToColumn(column, {bottom, top, area}, c.walkableClimb);
        }
        // A low unwalkable span just over a walkable one can be stepped onto.
        bool belowWalkable = false;
        unsigned char belowArea = RC_NULL_AREA;
        int belowTop = 0;
        for (auto& s : column) {
            const bool walkable = s.area != RC_NULL_AREA;
            if (!walkable && belowWalkable && std::abs(s.top - belowTop) <= c.walkableClimb)
                s.area = belowArea;
            belowWalkable = walkable;
            belowArea = s.area;
            belowTop = s.top;
        }
        // Columns alike everywhere have no ledges; a span without a person's height above it is not
        // walkable.
        std::optional<int> floor;
        for (size_t i = 0; i < column.size(); ++i) {
            const int above = i + 1 < column.size() ? column[i + 1].bottom : 0xffff;
            if (column[i].area == RC_NULL_AREA || above - column[i].top <= c.walkableHeight) continue;
            if (floor || column[i].area != RC_WALKABLE_AREA) return std::nullopt;
            floor = column[i].top;
        }
        return floor;
    }

    // Whether no obstacle of the tile reaches the floor's height (a solid block under the ground, a
    // roof above head height), judged as the voxel path's area marking judges it.
    bool clearOfObstacles(const TileJob& job, const rcConfig& c, int height) const {
        for (int o : job.obstacles) {
            const Obstacle& ob = obstacles[static_cast<size_t>(o)];
            const int lowest = static_cast<int>((ob.minY - c.bmin[1]) / c.ch);
            const int highest = static_cast<int>((ob.maxY - c.bmin[1]) / c.ch);
            if (height >= lowest && height <= highest) return false;
        }
        return true;
    }

    // The tile as the voxel path makes it of a plain floor: one square polygon in the tile's own cells,
    // every side a portal to the neighbour on that side, the bounds the contours would have.
    void buildPlain(TileJob& job, const rcConfig& c, int height) const {
        const auto t = static_cast<unsigned short>(c.tileSize);
        const auto y = static_cast<unsigned short>(height);
        const unsigned short verts[] = {0, y, 0, 0, y, t, t, y, t, t, y, 0};
        unsigned short polys[2 * kMaxVertsPerPolygon];
        std::fill(std::begin(polys), std::end(polys), RC_MESH_NULL_IDX);
        // Portal sides by direction as the polygon builder marks them: 0 at x = 0, 1 at z = t,
        // 2 at x = t, 3 at z = 0.
        const unsigned short portals[] = {0x8000 | 0, 0x8000 | 1, 0x8000 | 2, 0x8000 | 3};
        for (unsigned short i = 0; i < 4; ++i) {
            polys[i] = i;
            polys[kMaxVertsPerPolygon + i] = portals[i];
        }
        unsigned char area = RC_WALKABLE_AREA;
        unsigned short flags = kNavWalkFlag;
        const float pad = static_cast<float>(c.borderSize) * c.cs;
        dtNavMeshCreateParams p = tileParams(job, c);
        p.verts = verts;
        p.vertCount = 4;
        p.polys = polys;
        p.polyAreas = &area;
        p.polyFlags = &flags;
        p.polyCount = 1;
        p.nvp = kMaxVertsPerPolygon;
        p.bmin[0] = c.bmin[0] + pad;
        p.bmin[1] = c.bmin[1];
        p.bmin[2] = c.bmin[2] + pad;
        p.bmax[0] = c.bmax[0] - pad;
        p.bmax[1] = c.bmax[1] + static_cast<float>(c.walkableHeight) * c.ch;
        p.bmax[2] = c.bmax[2] - pad;
        if (pack(p, job, 1)) job.result.plain = true;
    }
};

// The cores this process may run on (a process pinned to one core gains nothing from more threads),
// not the machine's.
int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int threadCount(int wanted, size_t jobs) {
    int n = wanted > 0 ? wanted : std::min(8, usableCores());
    return std::max(1, std::min(n, static_cast<int>(jobs)));
}

int ilog2(unsigned v) {
    int r = 0;
    while ((1u << r) < v) ++r;
    return r;
}

}  // namespace

float NavPath::length() const {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
    return total;
}

void NavMesh::Impl::release() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    tiles = 0;
    polygons = 0;
    plainTiles = 0;
    repeatedTiles = 0;
    fromCache = false;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {
    impl_->filter.setIncludeFlags(kNavWalkFlag);
    impl_->filter.setExcludeFlags(0);
}
NavMesh::~NavMesh() = default;

bool NavMesh::isBaked() const {
    return impl_->mesh != nullptr;
}
uint32_t NavMesh::revision() const {
    return impl_->revision;
}
bool NavMesh::bakedFromCache() const {
    return impl_->fromCache;
}
int NavMesh::tileCount() const {
    return impl_->tiles;
}
int NavMesh::polygonCount() const {
    return impl_->polygons;
}
const NavBakeSettings& NavMesh::settings() const {
    return impl_->settings;
}

void NavMesh::clear() {
    impl_->release();
    ++impl_->revision;
}

namespace {

// The tiles a bake made without voxelising them, or without its later steps.
struct BakeCounts {
    int plain = 0;
    int repeated = 0;
};

std::optional<NavCachedBake> bakeTiles(const NavBakeInput& input, const NavBakeSettings& settings,
                                       BakeCounts& counts) {
    NavBakeSettings s = settings;
    s.cellSize = std::max(s.cellSize, 0.01f);
    s.cellHeight = std::max(s.cellHeight, 0.01f);
    s.tileSize = std::clamp(s.tileSize, 16, 1024);

    // Geometry with coordinates that are not numbers is left out, never allowed to poison the bounds.
    int skipped = 0;
    auto finite = [](const glm::vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    auto finiteBox = [&](const NavBox& b) {
        return finite(b.center) && finite(b.halfExtents) && std::isfinite(b.rotation.w) &&
               finite({b.rotation.x, b.rotation.y, b.rotation.z}) && glm::length(b.rotation) > 1e-6f;
    };
    std::vector<Triangle> tris;
    tris.reserve(input.triangles.size() / 3 + input.walkableBoxes.size() * 12);
    for (size_t i = 0; i + 2 < input.triangles.size(); i += 3) {
        Triangle t{input.triangles[i], input.triangles[i + 1], input.triangles[i + 2]};
        if (finite(t.a) && finite(t.b) && finite(t.c))
            tris.push_back(t);
        else
            ++skipped;
    }
    for (auto& box : input.walkableBoxes) {
        if (finiteBox(box))
            addBox(tris, box);
        else
            ++skipped;
    }
    std::vector<Obstacle> obstacles;
    obstacles.reserve(input.obstacles.size());
    for (auto& box : input.obstacles) {
        if (finiteBox(box))
            obstacles.push_back(makeObstacle(box, s));
        else
            ++skipped;
    }
    if (skipped > 0)
        log::warning("navigation: " + std::to_string(skipped) +
                     " shapes with coordinates that are not numbers left out");

    Geometry geometry;
    geometry.build(tris, std::cos(glm::radians(std::clamp(s.agentMaxSlopeDegrees, 0.0f, 89.9f))),
                   s.cellHeight);
    if (geometry.triangleCount() == 0) {
        log::warning("navigation: nothing walkable to bake");
        return std::nullopt;
    }
    glm::vec3 size = geometry.max - geometry.min;
    if (std::max(size.x, size.z) > kMaxExtent || size.y > kMaxExtent) {
        log::error("navigation: the walkable area spans more than " +
                   std::to_string(static_cast<int>(kMaxExtent)) + " m; not baked");
        return std::nullopt;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = kMaxVertsPerPolygon;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;

    glm::vec3 origin = geometry.min;
    // Headroom above the highest floor so the spans over it are open.
    float top = geometry.max.y + s.agentHeight;
    int gridW = 0, gridH = 0;
    float bmin[3] = {geometry.min.x, geometry.min.y, geometry.min.z};
    float bmax[3] = {geometry.max.x, top, geometry.max.z};
    rcCalcGridSize(bmin, bmax, cfg.cs, &gridW, &gridH);
    int tileSize = s.tileSize;
    int tilesW = 0, tilesH = 0;
    for (;;) {
        tilesW = (gridW + tileSize - 1) / tileSize;
        tilesH = (gridH + tileSize - 1) / tileSize;
        if (ilog2(static_cast<unsigned>(tilesW * tilesH)) <= kMaxTileBits) break;
        tileSize *= 2;
    }
    cfg.tileSize = tileSize;
    cfg.width = cfg.height = tileSize + 2 * cfg.borderSize;
    cfg.bmax[1] = top;
    float tileWorld = static_cast<float>(tileSize) * cfg.cs;

    // Bin every triangle and obstacle into the tiles its footprint (plus the border) touches.
    std::vector<TileJob> jobs(static_cast<size_t>(tilesW * tilesH));
    for (size_t i = 0; i < jobs.size(); ++i) {
        jobs[i].x = static_cast<int>(i) % tilesW;
        jobs[i].z = static_cast<int>(i) / tilesW;
    }
    float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    auto forTiles = [&](const Rect& r, auto&& fn) {
        int x0 = std::max(0, static_cast<int>(std::floor((r.minX - border - origin.x) / tileWorld)));
        int x1 = std::min(tilesW - 1, static_cast<int>(std::floor((r.maxX + border - origin.x) / tileWorld)));
        int z0 = std::max(0, static_cast<int>(std::floor((r.minZ - border - origin.z) / tileWorld)));
        int z1 = std::min(tilesH - 1, static_cast<int>(std::floor((r.maxZ + border - origin.z) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) fn(jobs[static_cast<size_t>(z * tilesW + x)]);
    };
    for (int t = 0; t < geometry.triangleCount(); ++t)
        forTiles(geometry.rects[t], [t](TileJob& j) { j.triangles.push_back(t); });
    for (int o = 0; o < static_cast<int>(obstacles.size()); ++o) {
        if (!std::isfinite(obstacles[o].rect.minX + obstacles[o].rect.maxX + obstacles[o].rect.minZ +
                           obstacles[o].rect.maxZ))
            continue;
        forTiles(obstacles[o].rect, [o](TileJob& j) { j.obstacles.push_back(o); });
    }
    std::erase_if(jobs, [](const TileJob& j) { return j.triangles.empty(); });

    detail::RepeatedTiles repeated;
    Baker baker{
        geometry, obstacles, cfg, origin, tileWorld, s.plainTiles, s.plainTiles ? &repeated : nullptr};
    std::atomic<size_t> next{0};
    auto worker = [&] {
        rcContext ctx(false);
        for (size_t i = next++; i < jobs.size(); i = next++) baker.build(jobs[i], ctx);
    };
    int nThreads = threadCount(s.threads, jobs.size());
    std::vector<std::thread> pool;
    for (int i = 1; i < nThreads; ++i) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();

    NavCachedBake baked;
    rcVcopy(baked.origin, bmin);
    baked.tileWidth = tileWorld;
    baked.tileHeight = tileWorld;
    int tileBits = ilog2(static_cast<unsigned>(tilesW * tilesH));
    baked.maxTiles = 1 << tileBits;
    baked.maxPolys = 1 << std::min(16, kRefBits - tileBits);
    const char* failure = nullptr;
    for (auto& job : jobs) {
        TileResult& r = job.result;
        if (r.failure && !failure) failure = r.failure;
        if (!r.data) continue;
        counts.plain += r.plain ? 1 : 0;
        counts.repeated += r.repeated ? 1 : 0;
        baked.tiles.push_back(
            {std::string(reinterpret_cast<const char*>(r.data), static_cast<size_t>(r.size)), r.polygons});
        dtFree(r.data);
    }
    if (failure) log::warning(std::string("navigation: ") + failure);
    return baked;
}

}  // namespace

bool NavMesh::install(const NavCachedBake& baked) {
    dtNavMeshParams params{};
    rcVcopy(params.orig, baked.origin);
    params.tileWidth = baked.tileWidth;
    params.tileHeight = baked.tileHeight;
    params.maxTiles = baked.maxTiles;
    params.maxPolys = baked.maxPolys;

    dtNavMesh* mesh = dtAllocNavMesh();
    bool ok = mesh && dtStatusSucceed(mesh->init(&params));
    int tiles = 0, polygons = 0;
    bool misfit = false;
    for (auto& tile : baked.tiles) {
        if (!ok) break;
        const int size = static_cast<int>(tile.bytes.size());
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.bytes.size(), DT_ALLOC_PERM));
        if (!data) {
            ok = false;
            break;
        }
        std::memcpy(data, tile.bytes.data(), tile.bytes.size());
        if (tile.polygons <= params.maxPolys &&
            dtStatusSucceed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            ++tiles;
            polygons += tile.polygons;
        } else {
            dtFree(data);
            misfit = true;
        }
    }
    if (misfit) log::warning("navigation: a tile did not fit the mesh");
    if (!ok || tiles == 0) {
        dtFreeNavMesh(mesh);
        log::warning("navigation: the bake found no walkable area");
        return false;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, kMaxQueryNodes))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        log::error("navigation: out of memory for path queries");
        return false;
    }
    impl_->mesh = mesh;
    impl_->query = query;
    impl_->tiles = tiles;
    impl_->polygons = polygons;
    return true;
}

bool NavMesh::bake(const NavBakeInput& input, const NavBakeSettings& settings, const NavBakeCache* cache) {
    clear();
    impl_->settings = settings;
    const uint64_t key = cache ? NavBakeCache::keyOf(input, settings) : 0;
    if (cache)
        if (auto stored = cache->load(key)) {
            if (install(*stored)) {
                impl_->fromCache = true;
                return true;
            }
            log::warning("navigation: the cached walkable area did not fit; baking it again");
        }
    BakeCounts counts;
    auto baked = bakeTiles(input, settings, counts);
    if (!baked || !install(*baked)) return false;
    impl_->plainTiles = counts.plain;
    impl_->repeatedTiles = counts.repeated;
    if (cache) cache->store(key, *baked);
    return true;
}

std::optional<glm::vec3> NavMesh::nearestPoint(const glm::vec3& point,
                                               const glm::vec3& searchHalfExtents) const {
    if (!impl_->query) return std::nullopt;
    dtPolyRef ref = 0;
    glm::vec3 out;
    if (dtStatusFailed(
            impl_->query->findNearestPoly(&point.x, &searchHalfExtents.x, &impl_->filter, &ref, &out.x)) ||
        ref == 0)
        return std::nullopt;
    // Detour picks among polygons whose bounds touch the box; the point itself may lie outside it.
    if (glm::any(glm::greaterThan(glm::abs(out - point), searchHalfExtents))) return std::nullopt;
    return out;
}

NavPath NavMesh::findPath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path;
    dtNavMeshQuery* q = impl_->query;
    if (!q) return path;
    const float ext[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    q->findNearestPoly(&from.x, ext, &impl_->filter, &startRef, &start.x);
    q->findNearestPoly(&to.x, ext, &impl_->filter, &endRef, &end.x);
    if (!startRef || !endRef) return path;
    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int count = 0;
    if (dtStatusFailed(q->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys.data(), &count,
                                   kMaxPathPolygons)) ||
        count == 0)
        return path;
    path.complete = polys[count - 1] == endRef;
    if (!path.complete) q->closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);
    std::vector<glm::vec3> corners(kMaxPathPolygons);
    int n = 0;
    q->findStraightPath(&start.x, &end.x, polys.data(), count, &corners[0].x, nullptr, nullptr, &n,
                        kMaxPathPolygons);
    corners.resize(static_cast<size_t>(n));
    path.points = std::move(corners);
    return path;
}

}  // namespace fd
