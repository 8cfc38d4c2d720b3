/*
 * Turns the path into particles, rest lengths and groups in a coroutine spread over frames. Build
 * copies the control points first, works in local vectors and moves the results into the blueprint
 * at the end without suspending in between, so a half-built rope is never visible. Two counters
 * guard this: buildTicket_ makes an older build quit once a newer one has begun, and pathRevision_
 * decides whether the finished particles still match the path.
 */
#include "packages/rope/RopeBlueprint.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "packages/rope/RopeCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rope {
namespace {

// Resolution and thickness need floors above zero because the spacing is thickness divided by
// resolution and then divides the span length.
constexpr float kMinResolution = 0.01f;
constexpr float kMinThickness = 0.001f;
constexpr float kMinMass = 0.001f;
// Bounds the particle count of absurd inputs (a kilometre of thread) instead of stalling the game.
constexpr int kMaxSegmentsPerSpan = 2048;
// Keeps each generation frame short on a phone.
constexpr int kParticlesPerFrame = 64;

// Places the particle by distance along the span, not by curve parameter, so equal fractions give
// roughly equal gaps even where the curve parameter runs unevenly.
RopeBlueprintParticle Interpolate(const RopeCurve& span, const RopeControlPoint& from,
                                  const RopeControlPoint& to, float fraction) {
    RopeBlueprintParticle particle;
    particle.position = span.Evaluate(span.ParameterAtDistance(fraction * span.length()));
    particle.mass = std::max(engine::Mathf::Lerp(from.mass, to.mass, fraction), kMinMass);
    particle.thickness = std::max(engine::Mathf::Lerp(from.thickness, to.thickness, fraction), kMinThickness);
    return particle;
}

} // namespace

RopeBlueprint::RopeBlueprint() {
    // Capturing this is sound because path is a member and the blueprint can be neither copied nor
    // moved. Unflushed edits do not reach this callback, so isGenerated_ stays true until the
    // flush.
    path.AddChangedListener([this] {
        isGenerated_ = false;
        ++pathRevision_;
    });
}

float RopeBlueprint::restLength() const {
    float total = 0.0f;
    for (float length : restLengths_) {
        total += length;
    }
    return total;
}

std::shared_ptr<RopeParticleGroup> RopeBlueprint::GetGroup(int index) const {
    if (index < 0 || index >= static_cast<int>(groups_.size())) {
        engine::Log::Warning("Rope blueprint has no particle group {} ({} groups)", index, groups_.size());
        return nullptr;
    }
    return groups_[static_cast<std::size_t>(index)];
}

engine::Routine RopeBlueprint::Generate() {
    // Unlike shared_from_this, this yields null instead of throwing when no shared_ptr owns the
    // blueprint.
    auto self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("A rope blueprint must be held by a std::shared_ptr to be generated");
        return {};
    }
    return Build(std::move(self));
}

// Static with the owner as a parameter because a coroutine keeps its parameters in its frame: the
// blueprint stays alive across every suspension, which a plain this pointer would not ensure.
engine::Routine RopeBlueprint::Build(std::shared_ptr<RopeBlueprint> self) {
    const unsigned ticket = ++self->buildTicket_;
    const unsigned revision = self->pathRevision_;
    self->isGenerated_ = false;
    // Edits made while this runs belong to the next generation.
    const std::vector<RopeControlPoint> points = self->path.controlPoints();
    const float resolution = std::max(self->resolution, kMinResolution);
    std::vector<RopeCurve> spans;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        spans.emplace_back(points[i], points[i + 1]);
    }
    // Even a refused generation ends on a later frame, so callers have one timing to rely on.
    co_await engine::NextFrame{};
    // A newer build may have started during the wait; the results and flags are now its to set.
    if (self->buildTicket_ != ticket) {
        co_return;
    }
    if (spans.empty()) {
        engine::Log::Warning("Rope blueprint needs at least two control points to generate, it has {}",
                             points.size());
        co_return;
    }

    std::vector<RopeBlueprintParticle> particles;
    std::vector<int> pointParticles(points.size(), 0);
    int placedThisFrame = 0;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const RopeCurve& span = spans[k];
        const RopeControlPoint& from = points[k];
        const RopeControlPoint& to = points[k + 1];
        pointParticles[k] = static_cast<int>(particles.size());
        // With thickness 0.1 at both ends and resolution 0.5 the spacing is 0.2, so a 0.9 m span
        // needs 4.5, rounded up to 5 segments of 0.18 m. Even a zero-length span keeps one
        // segment.
        const float spacing = std::max((from.thickness + to.thickness) * 0.5f, kMinThickness) / resolution;
        const int segments =
            std::clamp(static_cast<int>(std::ceil(span.length() / spacing)), 1, kMaxSegmentsPerSpan);
        // Stops before the span's end, since that point is the first particle of the next span and
        // would otherwise appear twice.
        for (int j = 0; j < segments; ++j) {
            particles.push_back(Interpolate(span, from, to, static_cast<float>(j) / segments));
            if (++placedThisFrame == kParticlesPerFrame) {
                placedThisFrame = 0;
                co_await engine::NextFrame{};
                if (self->buildTicket_ != ticket) {
                    co_return;
                }
            }
        }
    }
    // The last control point starts no span, so its particle is added here at fraction 1.
    pointParticles.back() = static_cast<int>(particles.size());
    particles.push_back(Interpolate(spans.back(), points[points.size() - 2], points.back(), 1.0f));

    std::vector<float> restLengths;
    restLengths.reserve(particles.size() - 1);
    for (std::size_t i = 0; i + 1 < particles.size(); ++i) {
        // Measured straight between neighbours, not along the curve, so the generated shape starts
        // with no stretch.
        restLengths.push_back(engine::VectorMath::Distance(particles[i].position, particles[i + 1].position));
    }
    // Surviving groups are rewritten in place so that holders see the new indices; groups past the
    // new point count are only dropped from this list.
    self->groups_.resize(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        auto& group = self->groups_[k];
        if (!group) {
            group = std::make_shared<RopeParticleGroup>();
        }
        group->name = points[k].name;
        group->particleIndices = {pointParticles[k]};
    }
    self->particles_ = std::move(particles);
    self->restLengths_ = std::move(restLengths);
    // A path edit flushed during the build leaves this false, although the particles are still
    // published and the generation counted.
    self->isGenerated_ = self->pathRevision_ == revision;
    ++self->generation_;
}

} // namespace rope
