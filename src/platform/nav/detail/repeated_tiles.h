#pragma once
// Tiles of one bake whose compact heightfields are the same cell for cell (the ground's edge all
// along the town, a row of like plots) make the same polygons in their own cells; only where they
// stand differs. The first of them is made in full and kept here; the others take its polygons
// and detail triangles and are packed where they stand, skipping erosion, regions, contours and
// the detail mesh. Shared by the bake's worker threads; which of the like tiles is made first
// changes nothing made.
#include <Recast.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fd::detail {

// A tile's polygon mesh in its cells and its detail triangles, without its place.
struct TilePolygons {
    std::vector<unsigned short> verts;
    std::vector<unsigned short> polys;
    std::vector<unsigned char> areas;
    std::vector<unsigned short> flags;
    std::vector<unsigned int> meshes;
    std::vector<unsigned char> tris;
    int nverts = 0;
    int npolys = 0;
    int nvp = 0;

    // The detail mesh's vertices at a tile whose polygon mesh starts at `orig`: each polygon's own
    // corners, computed the way the detail mesh builder places them.
    std::vector<float> detailVerts(const float orig[3], float cs, float ch) const;
};

// The compact heightfield as it stands once the obstacles are marked, before erosion.
struct HeightfieldCells {
    int width = 0;
    int height = 0;
    std::vector<rcCompactCell> cells;
    std::vector<rcCompactSpan> spans;
    std::vector<unsigned char> areas;
    std::uint64_t hash = 0;

    explicit HeightfieldCells(const rcCompactHeightfield& chf);
    bool operator==(const HeightfieldCells& other) const;
};

// The bounds Recast gives the polygon mesh of a tile whose heightfield has these bounds: the border
// taken off the sides and the top raised by the walkable height, in the same arithmetic.
void polygonMeshBounds(const rcConfig& c, float bmin[3], float bmax[3]);

class RepeatedTiles {
public:
    // What a tile made of the same cells before: null when none was kept; polygons with npolys 0
    // when it made none.
    std::shared_ptr<const TilePolygons> find(const HeightfieldCells& cells) const;
    // A tile that made no polygons.
    void keepEmpty(HeightfieldCells cells);
    // A tile's polygons, kept only when they can be placed elsewhere exactly as Recast would make
    // them there: the bounds as polygonMeshBounds gives them and a detail mesh of nothing but the
    // polygons' corners as detailVerts gives them.
    void keep(HeightfieldCells cells, const rcConfig& c, const rcPolyMesh& pmesh,
              const rcPolyMeshDetail& dmesh);

private:
    void add(HeightfieldCells cells, std::shared_ptr<const TilePolygons> polygons);

    mutable std::mutex mutex_;
    std::unordered_multimap<std::uint64_t, std::pair<HeightfieldCells, std::shared_ptr<const TilePolygons>>>
        tiles_;
};

}  // namespace fd::detail
