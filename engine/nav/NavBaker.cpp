// Recast pipeline: triangles -> voxels -> regions -> polygons -> one Detour tile.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Str.h"
#include "engine/nav/detail/NavWorld.h"

namespace engine {
namespace {

// Recast objects must go back through their own free functions. These deleters let unique_ptr do
// that on every early return of the bake.
struct HeightfieldDel {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDel {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDel {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyDel {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDel {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Voxel tops sit up to a cell height (more on slopes) above the real surface. Puts every mesh
// vertex back onto the walkable input triangle just below it, so agents stand on the floor.
class SurfaceSnapper {
public:
    // Sorts the walkable triangles into a coarse x/z grid, so that a height query tests one cell
    // instead of the whole level. The vertex and index vectors are kept by reference and must
    // outlive the snapper; the walkable flags are needed only here.
    SurfaceSnapper(const std::vector<float>& verts, const std::vector<int>& indices,
                   const std::vector<unsigned char>& walkable, const float* bmin, const float* bmax)
        : verts_(verts), indices_(indices) {
        x0_ = bmin[0];
        z0_ = bmin[2];
        // The extra cell covers the remainder: a width of 10 gives int(2.5) + 1 = 3 cells of 4
        // units.
        nx_ = std::max(1, static_cast<int>((bmax[0] - bmin[0]) / kCell) + 1);
        nz_ = std::max(1, static_cast<int>((bmax[2] - bmin[2]) / kCell) + 1);
        cells_.resize(static_cast<size_t>(nx_) * static_cast<size_t>(nz_));
        for (size_t t = 0; t < walkable.size(); ++t) {
            // Triangles that are too steep or marked not walkable must not attract mesh vertices.
            if (walkable[t] == RC_NULL_AREA) continue;
            // Index 0 is x and index 1 is z; height plays no part in the grid.
            float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
            for (int k = 0; k < 3; ++k) {
                const float* v = &verts_[static_cast<size_t>(indices_[t * 3 + k]) * 3];
                lo[0] = std::min(lo[0], v[0]);
                hi[0] = std::max(hi[0], v[0]);
                lo[1] = std::min(lo[1], v[2]);
                hi[1] = std::max(hi[1], v[2]);
            }
            // A triangle enters each cell its bounding rectangle touches, so one cell is enough
            // for a query. With the origin at 0, x from 3 to 9 fills columns 0 to 2.
            for (int cz = Cz(lo[1]); cz <= Cz(hi[1]); ++cz)
                for (int cx = Cx(lo[0]); cx <= Cx(hi[0]); ++cx)
                    cells_[static_cast<size_t>(cz) * static_cast<size_t>(nx_) + static_cast<size_t>(cx)]
                        .push_back(static_cast<int>(t));
        }
    }

    // The highest surface height at (x, z) within [y - below, y + above]; false when none.
    bool Height(const float* p, float below, float above, float& out) const {
        // A point outside the bounds is clamped to a border cell, so the index stays valid.
        const auto& cell =
            cells_[static_cast<size_t>(Cz(p[2])) * static_cast<size_t>(nx_) + static_cast<size_t>(Cx(p[0]))];
        bool found = false;
        for (int t : cell) {
            const float* a = &verts_[static_cast<size_t>(indices_[t * 3]) * 3];
            const float* b = &verts_[static_cast<size_t>(indices_[t * 3 + 1]) * 3];
            const float* c = &verts_[static_cast<size_t>(indices_[t * 3 + 2]) * 3];
            const float v0x = c[0] - a[0], v0z = c[2] - a[2];
            const float v1x = b[0] - a[0], v1z = b[2] - a[2];
            const float v2x = p[0] - a[0], v2z = p[2] - a[2];
            // Solves p = a + u(c - a) + v(b - a) in the x/z plane. The determinant is near 0 for
            // vertical or degenerate triangles, which have no single height at a point. Its sign
            // cancels out in the divisions, so winding does not matter.
            const float den = v0x * v1z - v0z * v1x;
            if (std::fabs(den) < 1e-8f) continue;
            // For a (0,0), c (2,0), b (0,2) and p (0.5,1), den is 4, u is 0.25 and v is 0.5. With
            // heights 0, 4 and 2 for a, c and b, the result is 0.25 * 4 + 0.5 * 2 = 2.
            const float u = (v2x * v1z - v2z * v1x) / den;
            const float v = (v0x * v2z - v0z * v2x) / den;
            constexpr float eps = 1e-4f;
            // The small tolerance keeps points on a shared edge from falling between both
            // triangles through rounding.
            if (u < -eps || v < -eps || u + v > 1 + eps) continue;
            const float h = a[1] + u * (c[1] - a[1]) + v * (b[1] - a[1]);
            // The window keeps a vertex on its own storey: at y 3 with below 0.5 and above 0.05,
            // only heights from 2.5 to 3.05 count.
            if (h < p[1] - below || h > p[1] + above) continue;
            // The first hit is taken without reading out, and out stays untouched when nothing
            // fits.
            if (!found || h > out) out = h;
            found = true;
        }
        return found;
    }

private:
    static constexpr float kCell = 4.f;
    int Cx(float x) const { return std::clamp(static_cast<int>((x - x0_) / kCell), 0, nx_ - 1); }
    int Cz(float z) const { return std::clamp(static_cast<int>((z - z0_) / kCell), 0, nz_ - 1); }
    const std::vector<float>& verts_;
    const std::vector<int>& indices_;
    float x0_ = 0, z0_ = 0;
    int nx_ = 1, nz_ = 1;
    std::vector<std::vector<int>> cells_;
};

// Edits the tile bytes in place: a temporary dtNavMesh only works out where the arrays lie inside
// data, so writes through the tile pointers land in the caller's buffer.
void SnapTileHeights(unsigned char* data, int size, const SurfaceSnapper& snap, float below, float above) {
    dtNavMesh nm;
    if (dtStatusFailed(nm.init(data, size, 0))) return;  // flags 0: the data stays ours
    // The const cast selects the public getTile; the non-const overload is private in Detour.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(nm).getTile(0);
    if (!tile || !tile->header) return;
    auto fix = [&](float* v) {
        float h = v[1];
        // A vertex with no surface in range keeps its voxel height.
        if (snap.Height(v, below, above, h)) v[1] = h;
    };
    for (int i = 0; i < tile->header->vertCount; ++i) fix(&tile->verts[i * 3]);
    // Detail vertices are stored apart from the polygon corners and shape the height between them,
    // so both sets have to move.
    for (int i = 0; i < tile->header->detailVertCount; ++i) fix(&tile->detailVerts[i * 3]);
    // The bounding-volume tree was quantised before the move down: widen it to match.
    const int drop = static_cast<int>(std::ceil(below * tile->header->bvQuantFactor)) + 1;
    for (int i = 0; i < tile->header->bvNodeCount; ++i) {
        unsigned short& lo = tile->bvTree[i].bmin[1];
        // Bounds are unsigned, so the subtraction is stopped at 0 instead of wrapping round. With
        // below 0.5 and a factor of 5, drop is 3 + 1 = 4: a bound of 10 becomes 6 and one of 3
        // becomes 0.
        lo = static_cast<unsigned short>(std::max(0, lo - drop));
    }
}

}  // namespace

// Vertices are x, y, z triples and indices are triangle triples. An empty areas vector leaves the
// choice to slope alone; otherwise it needs an entry for each triangle, as it is read unchecked.
// On failure the result is false with a reason in error, and out is left as it was.
bool BakeNavMeshBlob(const std::vector<float>& verts, const std::vector<int>& indices,
                     const std::vector<uint8_t>& areas, const NavMeshBuildSettings& s, NavMeshBlob& out,
                     std::string& error) {
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(indices.size() / 3);
    if (nverts == 0 || ntris == 0) {
        error = "no walkable geometry";
        return false;
    }
    // Both cell sizes are divisors below, so they must be above zero; radius and climb may be
    // zero.
    if (s.cellSize <= 0 || s.cellHeight <= 0 || s.agentHeight <= 0 || s.agentRadius < 0 || s.agentClimb < 0) {
        error = "bad build settings";
        return false;
    }

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    cfg.cs = s.cellSize;
    // A very large level would need gigabytes of voxels at the usual size: coarsen it instead.
    constexpr double kMaxCells = 16e6;
    // Doubles keep the cell count exact enough for huge levels. 2000 x 2000 units at 0.2 would be
    // 100 million cells, so the size becomes sqrt(4e6 / 16e6) = 0.5.
    const double area = static_cast<double>(cfg.bmax[0] - cfg.bmin[0]) * (cfg.bmax[2] - cfg.bmin[2]);
    if (area / (static_cast<double>(cfg.cs) * cfg.cs) > kMaxCells) {
        cfg.cs = static_cast<float>(std::sqrt(area / kMaxCells));
        Debug::LogWarning(Str("NavMesh: level of ", static_cast<int>(cfg.bmax[0] - cfg.bmin[0]), " x ",
                              static_cast<int>(cfg.bmax[2] - cfg.bmin[2]), " m baked with ", cfg.cs,
                              " m cells instead of ", s.cellSize));
    }
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Rounding goes against the agent: headroom and radius up, climb down, so the voxels never
    // promise more room than it has. Height 2 and climb 0.5 at cell height 0.3 give 7 and 1. The
    // radius uses cfg.cs, which may have been coarsened above.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Recast wants this length in cells: 12 units at a cell size of 0.25 are 48.
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes count cells, so their real area grows with the cell size: 8 x 8 cells of 0.25
    // cover 2 x 2 units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most corners a Detour polygon can have; tile creation refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // Has to follow any coarsening, since the grid size comes from the final cell size.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Detour polygon vertices are 16-bit voxel coordinates.
    if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > 0xfff0 || cfg.height > 0xfff0) {
        error = Str("level too large for one tile (", cfg.width, "x", cfg.height, " cells)");
        return false;
    }

    // False turns off Recast's logging and timers; failures are told through error instead.
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory (height field)";
        return false;
    }
    // Walkable by slope first, then the triangles marked not walkable drop out.
    std::vector<unsigned char> triAreas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, indices.data(), ntris,
                            triAreas.data());
    if (!areas.empty())
        for (int i = 0; i < ntris; ++i)
            if (areas[static_cast<size_t>(i)] != NavMesh::kWalkable)
                triAreas[static_cast<size_t>(i)] = RC_NULL_AREA;
    // Triangles that are not walkable are rasterised too: they still fill voxels, and so block the
    // way and limit headroom.
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, indices.data(), triAreas.data(), ntris, *hf,
                              cfg.walkableClimb)) {
        error = "rasterisation failed";
        return false;
    }
    // The order matters. The first filter adds walkable spans, such as low kerbs within climb
    // height, and the next two remove ledges and places without headroom; run last, it could bring
    // removed spans back.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        error = "compact height field failed";
        return false;
    }
    // The compact field holds what the later steps need, so the larger voxel data is released
    // before they allocate.
    hf.reset();
    // Erosion comes first, so that regions already keep the agent's radius from walls and its
    // centre may go right up to the mesh edge. The distance field must exist before regions are
    // grown from it. The border is 0 because there is only one tile.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "region build failed";
        return false;
    }
    std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "contour build failed";
        return false;
    }
    std::unique_ptr<rcPolyMesh, PolyDel> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "polygon build failed";
        return false;
    }
    // Heights are sampled from the compact field again here, so it has to live until this step.
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "detail mesh build failed";
        return false;
    }
    // The steps above can succeed with nothing left, for example when erosion eats every narrow
    // surface. Checking here gives a clearer reason than a failed tile creation.
    if (pmesh->npolys == 0) {
        error = "no walkable surface";
        return false;
    }
    // Detour's vertex indices are 16-bit, and it refuses this count or more.
    if (pmesh->nverts >= 0xffff) {
        error = "too many polygon vertices for one tile";
        return false;
    }
    // One walkable area: area 0, reachable through flag bit 0 of an area mask.
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) {
            pmesh->areas[i] = NavMesh::kWalkable;
            pmesh->flags[i] = 1u << NavMesh::kWalkable;
        } else {
            // With no flag bit set, no include mask can match the polygon, so queries leave it
            // out.
            pmesh->flags[i] = 0;
        }
    }

    dtNavMeshCreateParams params;
    // Zeroing leaves the optional parts, such as off-mesh links, empty and puts the tile at
    // position 0, 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes the agent's sizes in world units, so these come from the settings and not from
    // the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "Detour tile creation failed";
        return false;
    }
    {
        const SurfaceSnapper snap(verts, indices, triAreas, cfg.bmin, cfg.bmax);
        // A voxel top can lie above a slope by the rise across one cell. At 45 degrees and cell
        // size 0.2 that is 0.2, so with cell height 0.1 the search reaches 0.1 + 0.2 + 0.02 = 0.32
        // down. The cap at 89 degrees keeps the tangent finite.
        const float slopeRise = cfg.cs * std::tan(std::min(s.agentSlope, 89.f) * 3.14159265f / 180.f);
        SnapTileHeights(data, size, snap, cfg.ch + slopeRise + 0.02f, 0.05f);
    }
    // The heights are already corrected in this buffer, so the copy is final. Detour allocated it,
    // so it goes back through dtFree.
    out.bytes.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace engine
