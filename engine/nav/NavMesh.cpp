/*
 * Turns source triangles into a tiled Detour navigation mesh and answers path and nearest-point
 * queries on it. Build runs in a fixed order: collect the triangles, plan a tile grid, sort the
 * triangles into tiles, voxelise the tiles on several threads, then hand the results to Detour on
 * the calling thread. The new mesh is assembled in a local object and moved into detour_ once all
 * steps have succeeded, so a null detour_ means there is no mesh. Path queries write into scratch
 * buffers kept beside the mesh, so two of them must not run at once.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshTileBuilder.h"

#include <glm/geometric.hpp>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace engine {
namespace {

// Detour polygon references are 32 bits: tile bits + polygon bits, with at least 10 left for the
// salt that catches stale references.
constexpr int kReferenceBits = 22;
// Leaves 22 - 10 = 12 bits for tiles, so a grid may have up to 4096 of them.
constexpr int kMinPolygonBits = 10;
// A path across a 500 m city visits a few thousand polygons at most.
constexpr int kSearchNodes = 8192;
// A longer route is cut to its first polygons; it then stops short of the target's polygon and
// FindPath reports it as Partial.
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxCorners = 1024;

template <auto Free> struct Freer {
    template <typename T> void operator()(T* p) const { Free(p); }
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Smallest number of bits that can number `count` things: 1 gives 0, 256 gives 8, 257 gives 9.
// PlanGrid passes at most 4096, far below where the shift would overflow.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) {
        ++bits;
    }
    return bits;
}

// Detour filters by polygon flags, not areas. The mask works as flags because the tile builder
// gives walkable polygons flag 1, the same bit as area 0. AllAreas (-1) becomes 0xffff; a mask
// with none of its low 16 bits set admits nothing.
unsigned short IncludeFlags(int areaMask) {
    return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu);
}

// Tiles share nothing but the read-only geometry, so they are voxelised on every core; a city
// that takes seconds on one core loads in a fraction of that.
void BuildTiles(const NavMeshTileBuilder& builder, const NavMeshGeometry& geometry,
                const std::vector<std::vector<int>>& buckets, int columns, int maxPolygons,
                std::vector<std::vector<unsigned char>>& tiles, std::vector<std::string>& errors) {
    // Tiles without a walkable triangle are left out. Their entries in `tiles` and `errors` stay
    // empty, which AddTiles reads as nothing to add.
    std::vector<std::size_t> work;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        const bool anyWalkable = std::any_of(buckets[i].begin(), buckets[i].end(), [&](int t) {
            return geometry.triangles()[static_cast<std::size_t>(t)].walkable;
        });
        if (anyWalkable) {
            work.push_back(i);
        }
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    // next++ gives each index to one worker, which writes only to entry i of the presized `tiles`
    // and `errors`, so the results need no lock. After a failure the other workers finish the tile
    // in hand and build no more.
    auto worker = [&] {
        for (std::size_t n = next++; n < work.size() && !failed; n = next++) {
            const std::size_t i = work[n];
            const int x = static_cast<int>(i % static_cast<std::size_t>(columns));
            const int z = static_cast<int>(i / static_cast<std::size_t>(columns));
            if (!builder.Build(x, z, buckets[i], maxPolygons, tiles[i], errors[i])) {
                failed = true;
            }
        }
    };
    // The calling thread works too, so 8 hardware threads mean at most 7 helpers.
    // hardware_concurrency may return 0; raising it to 1 before subtracting keeps the unsigned
    // value from wrapping.
    const std::size_t helpers =
        std::min<std::size_t>(std::max(std::thread::hardware_concurrency(), 1u) - 1, work.size());
    // Declared after `work`, `next` and `failed` so that it is destroyed first: the jthread
    // destructors join the workers while the variables they use by reference still exist.
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (std::size_t h = 0; h < helpers; ++h) {
        threads.emplace_back(worker);
    }
    worker();
}

/// The build's triangles from `sources`. Empty, or why there is nothing to build a mesh from.
std::string CollectGeometry(const std::vector<NavMeshSource>& sources, const NavMeshBuildSettings& settings,
                            NavMeshGeometry& geometry) {
    if (const std::string problem = settings.Problem(); !problem.empty()) {
        return "bad settings: " + problem;
    }
    if (sources.empty()) {
        return "no geometry was given";
    }
    std::string error;
    if (!geometry.Collect(sources, settings.agentMaxSlope, error)) {
        return error;
    }
    // Bounds mean nothing without triangles, so this must be caught before a grid is planned from
    // them.
    if (geometry.triangles().empty()) {
        return "every triangle has zero area";
    }
    if (!geometry.hasWalkable()) {
        return "no surface is flat enough to walk on";
    }
    return {};
}

/// How the geometry's ground is cut into tiles, and what each tile may hold.
struct TileGrid {
    Vector3 origin{0.0f};
    float tile = 0.0f;
    int columns = 0;
    int rows = 0;
    int tileBits = 0;
    int maxPolygons = 0;
};

/// The grid over `geometry`'s bounds; empty with `error` when it needs more tiles than polygon
/// references can number.
std::optional<TileGrid> PlanGrid(const NavMeshGeometry& geometry, const NavMeshTileBuilder& builder,
                                 std::string& error) {
    // With 32 m tiles, 500 x 500 m gives ceil(15.6) = 16 tiles each way, 256 in all. That takes 8
    // tile bits and leaves 1 << 14 = 16384 polygons per tile.
    TileGrid grid;
    grid.origin = geometry.bounds().min();
    grid.tile = builder.tileWorldSize();
    const Vector3 size = geometry.bounds().size();
    // Counted in double first: far-flung coordinates must fail here, not overflow an int.
    const double columnCount = std::max(1.0, std::ceil(static_cast<double>(size.x) / grid.tile));
    // Ground with no extent along an axis still gets one tile there.
    const double rowCount = std::max(1.0, std::ceil(static_cast<double>(size.z) / grid.tile));
    if (columnCount * rowCount > static_cast<double>(1 << (kReferenceBits - kMinPolygonBits))) {
        error = fmt::format("{:.0f} x {:.0f} m needs {:.0f} x {:.0f} tiles of {} m; use larger tiles", size.x,
                            size.z, columnCount, rowCount, grid.tile);
        return std::nullopt;
    }
    grid.columns = static_cast<int>(columnCount);
    grid.rows = static_cast<int>(rowCount);
    grid.tileBits = BitsFor(grid.columns * grid.rows);
    grid.maxPolygons = 1 << (kReferenceBits - grid.tileBits);
    return grid;
}

/// Sets `mesh` up for the grid's tiles.
bool InitTileGrid(dtNavMesh& mesh, const TileGrid& grid) {
    dtNavMeshParams params{};
    // Copies x, y and z in one go, which relies on them lying next to each other in Vector3.
    std::memcpy(params.orig, &grid.origin.x, sizeof(params.orig));
    params.tileWidth = grid.tile;
    params.tileHeight = grid.tile;
    params.maxTiles = 1 << grid.tileBits;
    params.maxPolys = grid.maxPolygons;
    return !dtStatusFailed(mesh.init(&params));
}

/// The triangle numbers each tile is built from: each triangle goes to every tile whose margin it
/// touches. Tile (x, z) is entry z × columns + x.
std::vector<std::vector<int>> BucketTriangles(const NavMeshGeometry& geometry, const TileGrid& grid,
                                              float margin) {
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(grid.columns * grid.rows));
    // The clamp matters at the edges: a point exactly on the far edge can fall in cell `count`,
    // and the margin reaches past both ends of the grid.
    auto cell = [&](float at, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((at - origin) / grid.tile)), 0, count - 1);
    };
    for (std::size_t t = 0; t < geometry.triangles().size(); ++t) {
        const NavMeshGeometry::Triangle& tri = geometry.triangles()[t];
        // With 32 m tiles, origin 0 and a 1 m margin, a triangle from x = 30 to 31.5 is widened to
        // 29 to 32.5 and goes to columns 0 and 1. The footprint is two-dimensional, so its y is
        // world z.
        const int x0 = cell(tri.min.x - margin, grid.origin.x, grid.columns);
        const int x1 = cell(tri.max.x + margin, grid.origin.x, grid.columns);
        const int z0 = cell(tri.min.y - margin, grid.origin.z, grid.rows);
        const int z1 = cell(tri.max.y + margin, grid.origin.z, grid.rows);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                buckets[static_cast<std::size_t>(z * grid.columns + x)].push_back(static_cast<int>(t));
            }
        }
    }
    return buckets;
}

/// Hands the built tiles to Detour, which then owns their data. Empty, or why not.
std::string AddTiles(dtNavMesh& mesh, const std::vector<std::vector<unsigned char>>& tiles,
                     const std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Several workers may have failed; the error of the lowest-numbered tile is the one
        // reported.
        if (!errors[i].empty()) {
            return errors[i];
        }
        if (tiles[i].empty()) {
            continue;
        }
        // DT_TILE_FREE_DATA makes Detour release the block with dtFree, so it has to come from
        // dtAlloc and cannot be the vector's own memory.
        auto* owned = static_cast<unsigned char*>(dtAlloc(tiles[i].size(), DT_ALLOC_PERM));
        if (!owned) {
            return "out of memory for tile data";
        }
        std::memcpy(owned, tiles[i].data(), tiles[i].size());
        if (dtStatusFailed(
                mesh.addTile(owned, static_cast<int>(tiles[i].size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // Detour does not take ownership of a tile it refuses, so the block is still ours to
            // free.
            dtFree(owned);
            return fmt::format("Detour refused tile {}", i);
        }
    }
    return {};
}

/// What a built mesh holds: polygons, the tiles holding any, and the box around their vertices.
struct MeshStats {
    int polygons = 0;
    int tiles = 0;
    Bounds bounds;
};

MeshStats Measure(const dtNavMesh& mesh) {
    MeshStats stats;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* built = mesh.getTile(i);
        if (!built || !built->header || built->header->polyCount == 0) {
            continue;
        }
        for (int v = 0; v < built->header->vertCount; ++v) {
            const Vector3 vertex(built->verts[v * 3], built->verts[v * 3 + 1], built->verts[v * 3 + 2]);
            // The first vertex starts the box, so the result does not depend on what a default
            // Bounds contains. `tiles` goes up after this loop, which makes the test true just
            // once.
            if (stats.tiles == 0 && v == 0) {
                stats.bounds.SetMinMax(vertex, vertex);
            } else {
                stats.bounds.Encapsulate(vertex);
            }
        }
        stats.polygons += built->header->polyCount;
        ++stats.tiles;
    }
    return stats;
}

} // namespace

struct NavMesh::Detour {
    // Declared before `query` so that it is destroyed after it, as the query keeps a plain pointer
    // to the mesh. Either allocation can yield null, which Build checks.
    std::unique_ptr<dtNavMesh, Freer<dtFreeNavMesh>> mesh{dtAllocNavMesh()};
    std::unique_ptr<dtNavMeshQuery, Freer<dtFreeNavMeshQuery>> query{dtAllocNavMeshQuery()};
    // Scratch for path queries, kept to spare an allocation per query.
    mutable std::vector<dtPolyRef> polygons = std::vector<dtPolyRef>(kMaxPathPolygons);
    mutable std::vector<float> corners = std::vector<float>(kMaxCorners * 3);
};

NavMesh::NavMesh(World&) {}

// Defined here because destroying detour_ needs the full Detour type, which the header only
// declares.
NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Get() {
    return World::Current().Service<NavMesh>();
}

bool NavMesh::isBuilt() const {
    return detour_ != nullptr;
}

void NavMesh::Clear() {
    detour_.reset();
    polygonCount_ = 0;
    tileCount_ = 0;
    bounds_ = Bounds();
}

bool NavMesh::Fail(const std::string& reason) {
    Clear();
    Log::Error("Navigation mesh build failed: {}", reason);
    return false;
}

bool NavMesh::Build(const std::vector<NavMeshSource>& sources, const NavMeshBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    // The old mesh goes before anything is checked, so even bad settings leave none behind.
    Clear();
    NavMeshGeometry geometry;
    if (const std::string problem = CollectGeometry(sources, settings, geometry); !problem.empty()) {
        return Fail(problem);
    }
    // The origin is the same corner PlanGrid starts from, so the builder's tiles cover the cells
    // that BucketTriangles fills.
    const NavMeshTileBuilder builder(geometry, settings, geometry.bounds().min());
    if (const std::string problem = builder.Problem(); !problem.empty()) {
        return Fail(problem);
    }
    std::string error;
    const std::optional<TileGrid> grid = PlanGrid(geometry, builder, error);
    if (!grid) {
        return Fail(error);
    }
    auto detour = std::make_unique<Detour>();
    if (!detour->mesh || !detour->query || !InitTileGrid(*detour->mesh, *grid)) {
        return Fail("Detour could not set up the tile grid");
    }

    // This is the margin Rasterise adds around its voxels, so a tile also gets the neighbouring
    // triangles that reach into its border.
    const std::vector<std::vector<int>> buckets = BucketTriangles(geometry, *grid, builder.margin());
    std::vector<std::vector<unsigned char>> tiles(buckets.size());
    std::vector<std::string> errors(buckets.size());
    BuildTiles(builder, geometry, buckets, grid->columns, grid->maxPolygons, tiles, errors);
    if (const std::string problem = AddTiles(*detour->mesh, tiles, errors); !problem.empty()) {
        return Fail(problem);
    }

    // Every tile can build without error and still hold no polygon, for example when erosion eats
    // up floors that are too narrow.
    const MeshStats stats = Measure(*detour->mesh);
    if (stats.polygons == 0) {
        return Fail("no walkable surface is wide and tall enough for the agent");
    }
    if (dtStatusFailed(detour->query->init(detour->mesh.get(), kSearchNodes))) {
        return Fail("Detour could not set up path queries");
    }

    detour_ = std::move(detour);
    polygonCount_ = stats.polygons;
    tileCount_ = stats.tiles;
    bounds_ = stats.bounds;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Log::Debug("Navigation mesh built: {} polygons in {} tiles over {:.0f} x {:.0f} m in {} ms",
               polygonCount_, tileCount_, bounds_.size().x, bounds_.size().z, elapsed.count());
    return true;
}

bool NavMesh::Ready(const char* query) const {
    if (!detour_) {
        Log::Warning("Navigation {} refused: no navigation mesh is built", query);
        return false;
    }
    return true;
}

bool NavMesh::FindPath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const {
    if (!Ready("path query")) {
        return false;
    }
    if (!Finite(source) || !Finite(target) || !Finite(searchExtents)) {
        Log::Warning("Navigation path query refused: a point or the search box is not finite");
        return false;
    }
    const dtNavMeshQuery& query = *detour_->query;
    dtQueryFilter filter;
    filter.setIncludeFlags(IncludeFlags(areaMask));
    // searchExtents is a public field; dropping the sign lets a negative value still describe a
    // box.
    const Vector3 extents = glm::abs(searchExtents);
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float start[3];
    float end[3];
    // findNearestPoly succeeds with reference 0 when the box holds no matching polygon, so both
    // status and reference are tested. `start` and `end` receive the snapped points.
    if (dtStatusFailed(query.findNearestPoly(&source.x, &extents.x, &filter, &startRef, start)) ||
        !startRef || dtStatusFailed(query.findNearestPoly(&target.x, &extents.x, &filter, &endRef, end)) ||
        !endRef) {
        return false;
    }
    dtPolyRef* polygons = detour_->polygons.data();
    int polygonCount = 0;
    if (dtStatusFailed(query.findPath(startRef, endRef, start, end, &filter, polygons, &polygonCount,
                                      kMaxPathPolygons)) ||
        polygonCount == 0) {
        return false;
    }
    // An unreachable target leaves the search at the polygon nearest to it; the walk ends there.
    const bool reachesTarget = polygons[polygonCount - 1] == endRef;
    float goal[3] = {end[0], end[1], end[2]};
    // Moves the goal onto the last polygon reached, so that the straight path ends inside the
    // corridor it is given.
    if (!reachesTarget &&
        dtStatusFailed(query.closestPointOnPoly(polygons[polygonCount - 1], end, goal, nullptr))) {
        return false;
    }
    float* corners = detour_->corners.data();
    int cornerCount = 0;
    // Pulls the polygon corridor tight into turning points. The two nulls leave out per-corner
    // flags and polygon references, which are not used here.
    const dtStatus straight = query.findStraightPath(start, goal, polygons, polygonCount, corners, nullptr,
                                                     nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) {
        return false;
    }
    const bool partial = !reachesTarget || dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
    // The first write to `path`: all earlier returns leave the caller's corners and status as they
    // were.
    path.corners_.clear();
    for (int i = 0; i < cornerCount; ++i) {
        path.corners_.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    }
    path.status_ = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

bool NavMesh::FindNearest(const Vector3& point, float maxDistance, NavMeshHit& hit, int areaMask) const {
    // Reset before any check, so a refused query does not leave an earlier result in `hit`.
    hit = NavMeshHit{};
    if (!Ready("position sample")) {
        return false;
    }
    if (!Finite(point) || !std::isfinite(maxDistance)) {
        Log::Warning("Navigation position sample refused: a value is not a finite number");
        return false;
    }
    if (maxDistance < 0.0f) {
        return false;
    }
    dtQueryFilter filter;
    filter.setIncludeFlags(IncludeFlags(areaMask));
    // Detour searches a box, whose corners lie 1.73 times maxDistance away. With maxDistance 2, a
    // point offset by (1.5, 1.5, 1.5) is inside the box but 2.6 away, so the real distance is
    // tested below.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(detour_->query->findNearestPoly(&point.x, extents, &filter, &ref, nearest)) || !ref) {
        return false;
    }
    const Vector3 position(nearest[0], nearest[1], nearest[2]);
    const float distance = glm::distance(point, position);
    if (distance > maxDistance) {
        return false;
    }
    unsigned char area = 0;
    detour_->mesh->getPolyArea(ref, &area);
    hit.position = position;
    hit.distance = distance;
    // Area 0 gives 1 << 0 = 1, a bit that can be passed back as an area mask.
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    return Get().FindPath(source, target, areaMask, path);
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit, int areaMask) {
    return Get().FindNearest(point, maxDistance, hit, areaMask);
}

} // namespace engine
