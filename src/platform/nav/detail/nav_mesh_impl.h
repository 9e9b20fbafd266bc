#pragma once
// The Detour side of NavMesh, shared by the navigation sources only.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/nav_mesh.h"

namespace fd {

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavBakeSettings settings;
    uint32_t revision = 0;
    int tiles = 0;
    int polygons = 0;
    // Of the last bake (not from a cache): tiles written without voxels, and tiles that took the
    // polygons of an earlier tile with the same cells.
    int plainTiles = 0;
    int repeatedTiles = 0;
    bool fromCache = false;

    void release();
    ~Impl() { release(); }
};

// Every walkable polygon carries this flag; the filters include it.
inline constexpr unsigned short kNavWalkFlag = 1;

}  // namespace fd
