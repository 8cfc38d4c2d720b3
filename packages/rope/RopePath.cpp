/*
 * Stores control points beside a parallel list of flags, and every edit must change both together.
 * Edits are visible to readers at once; only the notification waits, held as pendingEvents_ until
 * FlushEvents calls the listeners.
 */
#include "packages/rope/RopePath.h"

#include "engine/core/Log.h"

#include <utility>

namespace rope {

RopePath::RopePath() {
    RopeControlPoint start;
    start.name = "control point 0";
    RopeControlPoint end;
    end.name = "control point 1";
    end.position = {1.0f, 0.0f, 0.0f};
    points_ = {start, end};
    // Only these two points are flagged for ClearDefaultPoints. No event is pending, as nothing
    // can be listening yet.
    defaults_ = {true, true};
}

void RopePath::AddControlPoint(const engine::Vector3& position, const engine::Vector3& inTangent,
                               const engine::Vector3& outTangent, const engine::Vector3& normal, float mass,
                               float rotationalMass, float thickness, int phase, const engine::Color& color,
                               std::string name) {
    RopeControlPoint point;
    point.position = position;
    point.inTangent = inTangent;
    point.outTangent = outTangent;
    point.normal = normal;
    point.mass = mass;
    point.rotationalMass = rotationalMass;
    point.thickness = thickness;
    point.phase = phase;
    point.color = color;
    point.name = std::move(name);
    points_.push_back(std::move(point));
    defaults_.push_back(false);
    pendingEvents_ = true;
}

bool RopePath::RemoveControlPoint(int index) {
    if (index < 0 || index >= controlPointCount()) {
        engine::Log::Warning("Rope path has no control point {} to remove ({} points)", index,
                             controlPointCount());
        return false;
    }
    // Both erasures must use the same index, or the flags would shift against the points and
    // ClearDefaultPoints would drop the wrong ones.
    points_.erase(points_.begin() + index);
    defaults_.erase(defaults_.begin() + index);
    pendingEvents_ = true;
    return true;
}

void RopePath::ClearDefaultPoints() {
    std::vector<RopeControlPoint> kept;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (!defaults_[i]) {
            kept.push_back(std::move(points_[i]));
        }
    }
    // Must be compared before points_ is replaced; elements moved from still count towards its
    // size. A second call finds no flagged points and so announces nothing.
    if (kept.size() != points_.size()) {
        pendingEvents_ = true;
    }
    points_ = std::move(kept);
    defaults_.assign(points_.size(), false);
}

void RopePath::Clear() {
    // Clearing an already empty path is not an edit, so listeners are not woken for it.
    if (!points_.empty()) {
        points_.clear();
        defaults_.clear();
        pendingEvents_ = true;
    }
}

// Returns a copy, so changing the result does not edit the path.
RopeControlPoint RopePath::GetControlPoint(int index) const {
    if (index < 0 || index >= controlPointCount()) {
        engine::Log::Warning("Rope path has no control point {} ({} points)", index, controlPointCount());
        return {};
    }
    return points_[static_cast<std::size_t>(index)];
}

void RopePath::FlushEvents() {
    if (!pendingEvents_) {
        return;
    }
    // Reset before the calls, so an edit made by a listener stays pending for the next flush
    // instead of being lost.
    pendingEvents_ = false;
    // A listener may add or remove listeners; call a snapshot.
    const auto listeners = listeners_;
    // Because of the snapshot, a listener removed during this round is still called in it, and one
    // added now first hears of the next flush.
    for (const auto& listener : listeners) {
        listener.call();
    }
}

int RopePath::AddChangedListener(std::function<void()> listener) {
    // Stored under the current id, which the return then hands out while advancing the counter, so
    // ids do not depend on list positions and survive removals.
    listeners_.push_back({nextListenerId_, std::move(listener)});
    return nextListenerId_++;
}

void RopePath::RemoveChangedListener(int id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

} // namespace rope
