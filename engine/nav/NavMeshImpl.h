#pragma once
// Private to engine/nav: the Detour mesh and query behind a NavMesh; only engine/nav/*.cpp include it.
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

namespace eng {

struct NavMeshImpl {
    struct QueryFree {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    dtNavMesh mesh;  // filled by NavMeshBuilder
    dtQueryFilter filter;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;  // set up on the mesh by NavMesh::Build
};

}  // namespace eng
