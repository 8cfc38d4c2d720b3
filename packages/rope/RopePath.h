#pragma once

#include "packages/rope/RopeControlPoint.h"

#include <functional>
#include <string>
#include <vector>

namespace rope {

/// The control points a rope blueprint is generated from. A new path holds two default points one metre
/// apart, so a blueprint generated untouched gives a short rope. Edits are collected and announced to
/// listeners only by FlushEvents, so a batch of edits costs one notification.
class RopePath {
public:
    RopePath();
    RopePath(const RopePath&) = delete;
    RopePath& operator=(const RopePath&) = delete;

    /// Appends a point; it no longer counts as a default point once added.
    void AddControlPoint(const engine::Vector3& position, const engine::Vector3& inTangent,
                         const engine::Vector3& outTangent, const engine::Vector3& normal, float mass,
                         float rotationalMass, float thickness, int phase, const engine::Color& color,
                         std::string name);
    /// Removes the point at `index`; out-of-range indexes are logged, change nothing and return false.
    bool RemoveControlPoint(int index);
    /// Removes the default points the path was created with, keeping every point added since.
    void ClearDefaultPoints();
    /// Removes every point.
    void Clear();

    int controlPointCount() const { return static_cast<int>(points_.size()); }
    const std::vector<RopeControlPoint>& controlPoints() const { return points_; }
    /// The point at `index`; out-of-range indexes are logged and give a default point.
    RopeControlPoint GetControlPoint(int index) const;

    /// Calls every listener once when there were edits since the last flush.
    void FlushEvents();
    /// Registers a callback for flushed edits; returns an id for RemoveChangedListener.
    int AddChangedListener(std::function<void()> listener);
    void RemoveChangedListener(int id);

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };

    std::vector<RopeControlPoint> points_;
    /// Parallel to points_: true for the points the path was created with.
    std::vector<bool> defaults_;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
    bool pendingEvents_ = false;
};

} // namespace rope
