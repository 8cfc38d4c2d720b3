/*
 * Turns one tile's triangles into a block of Detour tile data. TileBuild carries the tile through
 * solid voxels, open space, blocked obstacles, erosion and regions, outlines, polygons with height
 * detail, and packing. Each step works on what the earlier ones left, so the order in Build is
 * fixed, and the first failure ends the tile with a message in `error`. A tile with nothing to
 * stand on is not a failure: Build returns true and leaves `data` empty. Working state lives in
 * Build's locals, so threads can share one builder.
 */
#include "engine/nav/NavMeshTileBuilder.h"

#include <fmt/format.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// Contour and detail accuracy: coarse enough to keep a city block to a few hundred polygons, fine
// enough that corners hug building walls within a cell.
constexpr float kMaxEdgeLength = 12.0f;         // metres
constexpr float kMaxSimplificationError = 1.3f; // cells
// Regions smaller than this may be merged into a neighbour. Recast counts cells, so at 0.2 m cells
// it is passed as about 400.
constexpr float kMergeRegionArea = 16.0f;       // square metres
// Detour's tile format takes at most 6 vertices per polygon, so this cannot be raised.
constexpr int kVerticesPerPolygon = 6;
constexpr float kDetailSampleDistance = 6.0f; // cells
constexpr float kDetailSampleMaxError = 1.0f; // cell heights
// Equals the mask bit of area 0, because NavMesh passes area masks to Detour as flag masks.
constexpr unsigned short kWalkableFlag = 1;

/// Keeps the first error Recast reports so a failed build can say why.
class ErrorCapture : public rcContext {
public:
    ErrorCapture() : rcContext(true) { enableTimer(false); }
    std::string first;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // Later errors often follow from the first, so they are ignored. A negative length would
        // turn into a huge size_t, hence the clamp.
        if (category == RC_LOG_ERROR && first.empty()) {
            first.assign(message, static_cast<std::size_t>(std::max(length, 0)));
        }
    }
};

template <auto Free> struct Freer {
    template <typename T> void operator()(T* p) const { Free(p); }
};
template <typename T, auto Free> using Owned = std::unique_ptr<T, Freer<Free>>;

} // namespace

// Sizes in metres become whole cells, rounded to the strict side: height and radius up, climb
// down. The defaults give 20 cells of height, 4 of climb, 2 of radius, a border of 5 and 160 cells
// per tile edge. The settings must have passed their own Problem check, since this divides by the
// cell sizes.
NavMeshTileBuilder::NavMeshTileBuilder(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                       const Vector3& origin)
    : geometry_(geometry), settings_(settings), origin_(origin),
      tileCells_(static_cast<int>(std::lround(settings.tileSize / settings.cellSize))),
      walkableHeight_(static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight))),
      walkableClimb_(static_cast<int>(std::floor(settings.agentMaxClimb / settings.cellHeight))),
      walkableRadius_(static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize))) {
    // Recast needs a few cells beyond the erosion radius so walls just outside a tile still push its edge in.
    borderCells_ = walkableRadius_ + 3;
}

// Recast stores span heights in a few bits and clamps what lies above, which would flatten tall
// geometry. Every tile uses the geometry's full height range, so one check covers them all. With
// Recast's usual 8191 cells, the limit at 0.1 m is about 819 m.
std::string NavMeshTileBuilder::Problem() const {
    const float height = geometry_.bounds().size().y;
    if (height / settings_.cellHeight > static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        return fmt::format("the geometry is {:.0f} m tall, more than {} cell heights", height,
                           RC_SPAN_MAX_HEIGHT);
    }
    return {};
}

/// One tile's trip through the voxel pipeline, as named steps in the order they run. A step that fails
/// writes why into `error` and returns false; Recast's first complaint rides along in `ctx`.
struct NavMeshTileBuilder::TileBuild {
    using Solid = Owned<rcHeightfield, rcFreeHeightField>;
    using Open = Owned<rcCompactHeightfield, rcFreeCompactHeightfield>;
    using Contours = Owned<rcContourSet, rcFreeContourSet>;
    using Polygons = Owned<rcPolyMesh, rcFreePolyMesh>;
    using Detail = Owned<rcPolyMeshDetail, rcFreePolyMeshDetail>;

    const NavMeshTileBuilder& builder;
    int x;
    int z;
    const std::vector<int>& triangles;
    std::string& error;
    ErrorCapture ctx;

    // `step` completes the phrase "failed to", and Recast's own message follows after a colon if
    // there is one. Returns false so that a step can end with it.
    bool Fail(const char* step) {
        error = fmt::format("tile ({}, {}) failed to {}{}{}", x, z, step, ctx.first.empty() ? "" : ": ",
                            ctx.first);
        return false;
    }

    /// The tile's triangles as solid voxel spans, with the spans the agent cannot stand on removed.
    bool Rasterise(Solid& solid) {
        const NavMeshBuildSettings& settings = builder.settings_;
        const Bounds& bounds = builder.geometry_.bounds();
        const float tile = builder.tileWorldSize();
        const float margin = builder.margin();
        // The field is the tile plus a margin on all four sides: with 32 m tiles, a 1 m margin and
        // origin 0, tile (1, 0) covers x from 31 to 65. Taking the height range of the whole
        // geometry makes voxel layers line up between neighbouring tiles.
        const float bmin[3] = {builder.origin_.x + static_cast<float>(x) * tile - margin, bounds.min().y,
                               builder.origin_.z + static_cast<float>(z) * tile - margin};
        const float bmax[3] = {bmin[0] + tile + 2.0f * margin, bounds.max().y,
                               bmin[2] + tile + 2.0f * margin};
        const int cells = builder.tileCells_ + 2 * builder.borderCells_;
        solid.reset(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, cells, cells, bmin, bmax, settings.cellSize,
                                           settings.cellHeight)) {
            return Fail("allocate its voxels");
        }
        const std::vector<float>& vertices = builder.geometry_.vertices();
        std::vector<int> indices;
        std::vector<unsigned char> areas;
        indices.reserve(triangles.size() * 3);
        areas.reserve(triangles.size());
        // Vertex numbers need no remapping because Recast gets the whole vertex array; `areas` has
        // one entry per three indices. Obstacle triangles are rasterised too, marked as not
        // walkable, so they still take up space and headroom.
        for (int t : triangles) {
            const NavMeshGeometry::Triangle& tri = builder.geometry_.triangles()[static_cast<std::size_t>(t)];
            indices.insert(indices.end(), {tri.a, tri.b, tri.c});
            areas.push_back(tri.walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
        const int climb = builder.walkableClimb_;
        if (!rcRasterizeTriangles(&ctx, vertices.data(), static_cast<int>(vertices.size() / 3),
                                  indices.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                                  climb)) {
            return Fail("rasterise its triangles");
        }
        // Goes first because it can turn spans walkable that rise no more than a step above
        // walkable ones; the next two then reject spans beside a large drop or without headroom.
        // The ledge filter treats the field's rim as a drop, which costs cells in the border and
        // not in the tile itself.
        rcFilterLowHangingWalkableObstacles(&ctx, climb, *solid);
        rcFilterLedgeSpans(&ctx, builder.walkableHeight_, climb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, builder.walkableHeight_, *solid);
        return true;
    }

    /// The open space above the solid spans, where the agent may stand; frees the solid spans.
    bool Compact(Solid& solid, Open& open) {
        open.reset(rcAllocCompactHeightfield());
        if (!open || !rcBuildCompactHeightfield(&ctx, builder.walkableHeight_, builder.walkableClimb_, *solid,
                                                *open)) {
            return Fail("compact its voxels");
        }
        // No later step reads the solid spans, and several threads hold such fields at once, so
        // the memory goes back early.
        solid.reset();
        return true;
    }

    // Rasterising alone turns the top of an obstacle lower than a step into floor, so an obstacle's
    // footprint is blocked explicitly before the agent radius is eroded around it. Voxel tops round
    // up and the marking range rounds down, hence two cells of slack over the obstacle's top.
    void BlockObstacles(rcCompactHeightfield& open) {
        const NavMeshBuildSettings& settings = builder.settings_;
        const std::vector<float>& vertices = builder.geometry_.vertices();
        const float cs = settings.cellSize;
        const float slack = 2.0f * settings.cellHeight;
        for (int t : triangles) {
            const NavMeshGeometry::Triangle& tri = builder.geometry_.triangles()[static_cast<std::size_t>(t)];
            if (tri.obstacle < 0) {
                continue;
            }
            const float* a = &vertices[static_cast<std::size_t>(tri.a) * 3];
            const float* b = &vertices[static_cast<std::size_t>(tri.b) * 3];
            const float* c = &vertices[static_cast<std::size_t>(tri.c) * 3];
            // Twice the signed area seen from above. Upright triangles, such as the sides of a
            // box, come out near zero and are skipped; the box's top and bottom faces still mark
            // its footprint.
            const float flatArea = (b[0] - a[0]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[0] - a[0]);
            if (std::abs(flatArea) < cs * cs * 0.01f) {
                continue;
            }
            const float polygon[9] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
            const NavMeshGeometry::Obstacle& obstacle =
                builder.geometry_.obstacles()[static_cast<std::size_t>(tri.obstacle)];
            // The range starts one climb below the obstacle, so floor up to a step under its base
            // is blocked too. With base 0, top 0.3, climb 0.4 and 0.1 m cells it runs from -0.4 to
            // 0.5, which includes the 0.3 top the agent could otherwise step onto.
            rcMarkConvexPolyArea(&ctx, polygon, 3, obstacle.bottom - settings.agentMaxClimb,
                                 obstacle.top + slack, RC_NULL_AREA, open);
        }
    }

    /// Keeps the agent's radius clear of walls and splits what is left into regions.
    bool SplitIntoRegions(rcCompactHeightfield& open) {
        if (builder.walkableRadius_ > 0 && !rcErodeWalkableArea(&ctx, builder.walkableRadius_, open)) {
            return Fail("keep the agent radius clear");
        }
        // Recast wants region limits in cells: 2 square metres at 0.2 m cells is about 50. It does
        // not drop small regions that touch the tile border, as the rest of them may lie in the
        // next tile.
        const float cellArea = builder.settings_.cellSize * builder.settings_.cellSize;
        // Regions are grown from the distance field, so that has to exist first. The border size
        // keeps the margin out of the regions, which makes the polygons stop at the tile's edge.
        if (!rcBuildDistanceField(&ctx, open) ||
            !rcBuildRegions(&ctx, open, builder.borderCells_,
                            static_cast<int>(builder.settings_.minRegionArea / cellArea),
                            static_cast<int>(kMergeRegionArea / cellArea))) {
            return Fail("split into regions");
        }
        return true;
    }

    // Simplifies the region borders, straying about 1.3 cells at most from the voxels, and splits
    // long wall edges; at 0.2 m cells the limit is 12 / 0.2 = 60 cells.
    bool TraceOutlines(rcCompactHeightfield& open, Contours& contours) {
        contours.reset(rcAllocContourSet());
        if (!contours ||
            !rcBuildContours(&ctx, open, kMaxSimplificationError,
                             static_cast<int>(kMaxEdgeLength / builder.settings_.cellSize), *contours)) {
            return Fail("trace its outlines");
        }
        return true;
    }

    /// Polygons from the outlines, and the height detail that lays them on the ground.
    bool BuildPolygons(rcCompactHeightfield& open, rcContourSet& contours, Polygons& polygons,
                       Detail& detail) {
        polygons.reset(rcAllocPolyMesh());
        if (!polygons || !rcBuildPolyMesh(&ctx, contours, kVerticesPerPolygon, *polygons)) {
            return Fail("build polygons");
        }
        detail.reset(rcAllocPolyMeshDetail());
        // Heights are sampled from the open field, which therefore has to live until now. With
        // default cells the samples are 1.2 m apart and the tolerated height error is 0.1 m.
        if (!detail ||
            !rcBuildPolyMeshDetail(&ctx, *polygons, open, kDetailSampleDistance * builder.settings_.cellSize,
                                   kDetailSampleMaxError * builder.settings_.cellHeight, *detail)) {
            return Fail("build height detail");
        }
        return true;
    }

    /// Detour's tile data: every polygon area 0, walkable ones flagged for queries.
    bool Pack(rcPolyMesh& polygons, const rcPolyMeshDetail& detail, std::vector<unsigned char>& data) {
        // The area is read before it is overwritten, since the flag depends on it. A polygon with
        // no flags passes no query filter.
        for (int i = 0; i < polygons.npolys; ++i) {
            const bool walkable = polygons.areas[i] == RC_WALKABLE_AREA;
            polygons.areas[i] = 0;
            polygons.flags[i] = walkable ? kWalkableFlag : 0;
        }
        const NavMeshBuildSettings& settings = builder.settings_;
        dtNavMeshCreateParams params{};
        params.verts = polygons.verts;
        params.vertCount = polygons.nverts;
        params.polys = polygons.polys;
        params.polyAreas = polygons.areas;
        params.polyFlags = polygons.flags;
        params.polyCount = polygons.npolys;
        params.nvp = polygons.nvp;
        params.detailMeshes = detail.meshes;
        params.detailVerts = detail.verts;
        params.detailVertsCount = detail.nverts;
        params.detailTris = detail.tris;
        params.detailTriCount = detail.ntris;
        // Detour's tile y runs along world z. The pair must match the grid set up in InitTileGrid,
        // because Detour looks tiles up by position.
        params.tileX = x;
        params.tileY = z;
        for (int i = 0; i < 3; ++i) {
            // Recast has already trimmed the border from these bounds, so they are the tile's own
            // edges.
            params.bmin[i] = polygons.bmin[i];
            params.bmax[i] = polygons.bmax[i];
        }
        // Agent sizes are in metres here, unlike the cell counts the Recast steps take.
        params.walkableHeight = settings.agentHeight;
        params.walkableRadius = settings.agentRadius;
        params.walkableClimb = settings.agentMaxClimb;
        params.cs = settings.cellSize;
        params.ch = settings.cellHeight;
        params.buildBvTree = true;
        unsigned char* tileData = nullptr;
        int tileSize = 0;
        if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) {
            return Fail("pack its polygons (too many vertices for one tile; use smaller tiles)");
        }
        // Copied out so the caller gets a plain vector; the block came from Detour's allocator and
        // has to go back through dtFree.
        data.assign(tileData, tileData + tileSize);
        dtFree(tileData);
        return true;
    }
};

// `error` is written only on failure, and AddTiles takes any non-empty one as a failure, so
// callers pass it in empty.
bool NavMeshTileBuilder::Build(int x, int z, const std::vector<int>& triangles, int maxPolygons,
                               std::vector<unsigned char>& data, std::string& error) const {
    data.clear();
    TileBuild tile{*this, x, z, triangles, error, {}};
    TileBuild::Solid solid;
    TileBuild::Open open;
    if (!tile.Rasterise(solid) || !tile.Compact(solid, open)) {
        return false;
    }
    tile.BlockObstacles(*open);
    TileBuild::Contours contours;
    if (!tile.SplitIntoRegions(*open) || !tile.TraceOutlines(*open, contours)) {
        return false;
    }
    // No outline means the agent can stand nowhere in this tile; the empty `data` makes AddTiles
    // skip it.
    if (contours->nconts == 0) {
        return true;
    }
    TileBuild::Polygons polygons;
    TileBuild::Detail detail;
    if (!tile.BuildPolygons(*open, *contours, polygons, detail)) {
        return false;
    }
    if (polygons->npolys == 0) {
        return true;
    }
    // Polygon numbers share a 32-bit reference with the tile number, so one past the limit would
    // spill into the tile bits. A grid of 256 tiles allows 16384 per tile.
    if (polygons->npolys > maxPolygons) {
        error = fmt::format("tile ({}, {}) has {} polygons, more than the {} a tile holds; use smaller tiles",
                            x, z, polygons->npolys, maxPolygons);
        return false;
    }
    return tile.Pack(*polygons, *detail, data);
}

} // namespace engine
