#pragma once

#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSource.h"

#include <memory>
#include <vector>

namespace engine {

/// The world's walkable surface and the path queries over it. A scene builder calls Build with the
/// geometry it knows (ground as walkable quads, buildings as obstacle boxes); game code then asks
/// for paths through the static CalculatePath. The mesh is built in square tiles on every core: a
/// 500 m city takes about half a second instead of several on one core, and no tile overflows
/// Detour's 16-bit vertex numbers however dense the city. It outlives scene loads until the next
/// Build or Clear. Queries are for the game thread only.
class NavMesh : public WorldService {
public:
    /// Area mask that admits every area. Every walkable polygon is area 0 (mask bit 1).
    static constexpr int AllAreas = -1;

    explicit NavMesh(World&);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The current world's navigation mesh (created empty on first use).
    static NavMesh& Get();

    /// Replaces the mesh with one built from `sources`. On failure logs one line saying why and
    /// leaves no mesh, so queries fail rather than route over stale ground. Logs the stats on success.
    bool Build(const std::vector<NavMeshSource>& sources, const NavMeshBuildSettings& settings = {});
    /// Drops the mesh; every query fails until the next Build.
    void Clear();
    bool isBuilt() const;

    /// Polygons in the built mesh; 0 when none is built.
    int polygonCount() const { return polygonCount_; }
    /// Tiles holding at least one polygon.
    int tileCount() const { return tileCount_; }
    /// Box around every polygon vertex of the built mesh.
    const Bounds& bounds() const { return bounds_; }

    /// Half-size in metres of the box around a query point in which the nearest polygon is looked
    /// for; wide enough for a target marker standing in the middle of a house.
    Vector3 searchExtents{5.0f, 4.0f, 5.0f};

    /// Fills `path` with the walk from `source` to `target` over the areas in `areaMask`, both points
    /// snapped to the mesh within searchExtents. True for a Complete or Partial path; false (path
    /// untouched) without a mesh, for non-finite points or when either point is off the mesh.
    bool FindPath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const;
    /// The nearest mesh point within `maxDistance` metres of `point`. False (hit reset) when none.
    bool FindNearest(const Vector3& point, float maxDistance, NavMeshHit& hit, int areaMask = AllAreas) const;

    /// FindPath on the current world's mesh.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    /// FindNearest on the current world's mesh.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit,
                               int areaMask = AllAreas);

private:
    struct Detour;

    bool Fail(const std::string& reason);
    bool Ready(const char* query) const;

    std::unique_ptr<Detour> detour_;
    int polygonCount_ = 0;
    int tileCount_ = 0;
    Bounds bounds_;
};

} // namespace engine
