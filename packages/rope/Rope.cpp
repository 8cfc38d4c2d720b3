/*
 * Turns a blueprint into world-space particles and moves them by position-based substeps: predict
 * from velocity and gravity, correct stretch, bending and contacts, then derive velocity from the
 * distance moved. Simulate advances one fixed step, while LateUpdate puts pinned particles on
 * their targets and copies the rope to the line. Both reload a regenerated blueprint first and
 * then rebuild the pins, so blueprints and attachments may change between calls.
 */
#include "packages/rope/Rope.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "packages/rope/RopeAttachment.h"
#include "packages/rope/RopeBendSolver.h"
#include "packages/rope/RopeSolver.h"

#include <algorithm>
#include <utility>

namespace rope {
namespace {

// Compliance is scaled by the weight under standard gravity, so a rope keeps its stiffness when the
// scene changes gravity (or turns it off).
constexpr float kStandardGravity = 9.81f;
// Slack around the rope's swept box when asking for nearby colliders, metres.
constexpr float kGatherMargin = 0.05f;

} // namespace

void Rope::SetBlueprint(std::shared_ptr<RopeBlueprint> blueprint) {
    blueprint_ = std::move(blueprint);
    // Zero forces a load even when the new blueprint's generation number equals the old one's.
    loadedGeneration_ = 0;
    particles_ = {};
    freeInverseMasses_.clear();
    thicknesses_.clear();
    pins_.clear();
    if (blueprint_ && blueprint_->generation() == 0) {
        engine::Log::Warning("{} got a rope blueprint that is not generated yet; it stays empty until it is",
                             Describe());
    }
    LoadIfStale();
}

// Does nothing while the generation matches the loaded one, so it is cheap to call every step. A
// real reload discards the current shape and motion and starts again at rest from the object's
// present pose.
void Rope::LoadIfStale() {
    if (!blueprint_ || blueprint_->generation() == 0 || blueprint_->generation() == loadedGeneration_) {
        return;
    }
    loadedGeneration_ = blueprint_->generation();
    const auto& source = blueprint_->particles();
    const std::size_t count = source.size();
    particles_ = {};
    particles_.positions.reserve(count);
    freeInverseMasses_.clear();
    thicknesses_.clear();
    float mass = 0.0f;
    for (const RopeBlueprintParticle& particle : source) {
        particles_.positions.push_back(transform()->TransformPoint(particle.position));
        particles_.radii.push_back(particle.thickness * 0.5f);
        // Needs a non-zero mass; zero inverse mass is reserved for pinned particles.
        freeInverseMasses_.push_back(1.0f / particle.mass);
        thicknesses_.push_back(particle.thickness);
        mass += particle.mass;
    }
    // Rest lengths come from the placed particles, so a scaled rope object gives a scaled rope.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // Writing the bound as i + 1 < count keeps an empty blueprint from wrapping the unsigned
        // count - 1.
        particles_.restLengths.push_back(glm::distance(particles_.positions[i], particles_.positions[i + 1]));
    }
    particles_.previousPositions = particles_.positions;
    particles_.velocities.assign(count, engine::Vector3(0.0f));
    particles_.inverseMasses = freeInverseMasses_;
    weight_ = mass * kStandardGravity;
    // Old pins hold indices into the previous particles, which may be out of range for a shorter
    // rope.
    pins_.clear();
}

bool Rope::CheckIndex(int index) const {
    if (index >= 0 && index < particleCount()) {
        return true;
    }
    engine::Log::Warning("{} has no particle {} ({} particles)", Describe(), index, particleCount());
    return false;
}

engine::Vector3 Rope::GetParticlePosition(int index) const {
    return CheckIndex(index) ? particles_.positions[static_cast<std::size_t>(index)] : engine::Vector3(0.0f);
}

engine::Vector3 Rope::GetParticleVelocity(int index) const {
    return CheckIndex(index) ? particles_.velocities[static_cast<std::size_t>(index)] : engine::Vector3(0.0f);
}

float Rope::GetParticleThickness(int index) const {
    return CheckIndex(index) ? thicknesses_[static_cast<std::size_t>(index)] : 0.0f;
}

float Rope::restLength() const {
    float total = 0.0f;
    for (float length : particles_.restLengths) {
        total += length;
    }
    return total;
}

float Rope::CalculateLength() const {
    float total = 0.0f;
    for (int i = 0; i + 1 < particleCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        total += glm::distance(particles_.positions[index], particles_.positions[index + 1]);
    }
    return total;
}

void Rope::Start() {
    if (!GetComponentInParent<RopeSolver>()) {
        engine::Log::Warning("{} has no RopeSolver on itself or a parent and will not move", Describe());
    }
}

// Rebuilds the pins from nothing and restores the free inverse masses first, so particles whose
// attachment was disabled or lost its target move again.
void Rope::CollectPins() {
    pins_.clear();
    particles_.inverseMasses = freeInverseMasses_;
    if (!blueprint_) {
        return;
    }
    const auto& groups = blueprint_->groups();
    for (RopeAttachment* attachment : GetComponents<RopeAttachment>()) {
        engine::Transform* target = attachment->target.Get();
        const auto& group = attachment->particleGroup;
        // The group must be the very object held by the current blueprint; indices from another
        // blueprint would pin unrelated particles.
        if (!attachment->enabled() || !target || !group ||
            std::find(groups.begin(), groups.end(), group) == groups.end()) {
            continue;
        }
        const engine::Vector3 goal = target->position();
        for (int index : group->particleIndices) {
            if (index >= 0 && index < particleCount()) {
                const auto slot = static_cast<std::size_t>(index);
                // If two attachments hold the same particle, both pins are kept and the later one
                // wins, because pins are applied in order.
                pins_.push_back({index, particles_.positions[slot], goal});
                // Zero inverse mass makes the prediction in Simulate skip this particle, leaving
                // its path to the pin.
                particles_.inverseMasses[slot] = 0.0f;
            }
        }
    }
}

engine::Bounds Rope::SweptBounds(float seconds, const engine::Vector3& gravity) const {
    // Needs at least one particle; Simulate returns before this call when the rope is empty.
    engine::Bounds region(particles_.positions.front(), engine::Vector3(0.0f));
    float largestRadius = 0.0f;
    // Free-fall distance over the whole step, ½·g·t²: at 9.81 m/s² and 0.02 s it is about 0.002 m.
    const engine::Vector3 fall = gravity * (0.5f * seconds * seconds);
    for (int i = 0; i < particleCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        region.Encapsulate(particles_.positions[index]);
        region.Encapsulate(particles_.positions[index] + particles_.velocities[index] * seconds + fall);
        largestRadius = std::max(largestRadius, particles_.radii[index]);
    }
    for (const Pin& pin : pins_) {
        region.Encapsulate(pin.to);
    }
    // With a largest radius of 0.02 m this passes 2 × (0.04 + 0.05) = 0.18.
    region.Expand(2.0f * (2.0f * largestRadius + kGatherMargin));
    return region;
}

void Rope::Simulate(float seconds, int substeps, int iterations, const engine::Vector3& gravity) {
    LoadIfStale();
    const int count = particleCount();
    if (count == 0 || seconds <= 0.0f || substeps <= 0) {
        return;
    }
    CollectPins();
    // Gathered once for all substeps, and after CollectPins because the box must also reach the
    // pin goals.
    contacts_.Gather(SweptBounds(seconds, gravity), collisionLayers);
    const RopeCollisionMaterial material = collisionMaterial ? *collisionMaterial : RopeCollisionMaterial{};
    const float step = seconds / static_cast<float>(substeps);
    // Clamped so that strong damping stops a particle rather than reversing it. With damping 0.5
    // and a step of 0.005 s, 0.9975 of the velocity is kept.
    const float keep = std::max(0.0f, 1.0f - damping * step);
    // Strain per newton: a 2 kg rope weighs 19.62 N, so a stretchCompliance of 0.1 gives about
    // 0.0051, and a pull of 19.62 N stretches it by 0.1 of its length.
    const float compliancePerMetre = weight_ > 0.0f ? stretchCompliance / weight_ : 0.0f;
    auto& p = particles_;

    for (int s = 0; s < substeps; ++s) {
        p.previousPositions = p.positions;
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            if (p.inverseMasses[i] > 0.0f) {
                p.velocities[i] = (p.velocities[i] + gravity * step) * keep;
                p.positions[i] += p.velocities[i] * step;
            }
        }
        // Moving pins slide over the substeps instead of jumping at the first.
        const float along = static_cast<float>(s + 1) / static_cast<float>(substeps);
        // With 4 substeps the pins stand at 0.25, 0.5, 0.75 and 1 of the way, so the last substep
        // ends exactly on the goal.
        for (const Pin& pin : pins_) {
            p.positions[static_cast<std::size_t>(pin.particle)] = glm::mix(pin.from, pin.to, along);
        }
        contacts_.BeginSubstep(p);
        stretch_.Begin(p, compliancePerMetre, step);
        for (int pass = 0; pass < iterations; ++pass) {
            stretch_.Solve(p);
            RopeBendSolver::Solve(p, maxBending);
            // Contacts come last in each pass, so stretch and bend corrections are checked against
            // colliders before the pass ends.
            contacts_.Solve(p);
        }
        contacts_.ApplySurface(p, material);
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            // Overwrites the predicted velocity with the motion that really happened, so
            // constraint corrections carry into the next substep and pinned particles take on the
            // speed of their slide. The early return guarantees a non-zero step.
            p.velocities[i] = (p.positions[i] - p.previousPositions[i]) / step;
        }
    }
    contacts_.Clear();
}

void Rope::LateUpdate() {
    LoadIfStale();
    // Targets may have moved since the last fixed step; the ends are drawn where they are now.
    CollectPins();
    for (const Pin& pin : pins_) {
        particles_.positions[static_cast<std::size_t>(pin.particle)] = pin.to;
    }
    UpdateLine();
}

void Rope::UpdateLine() {
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line) {
        return;
    }
    const int count = particleCount();
    line->SetPositionCount(count);
    for (int i = 0; i < count; ++i) {
        const engine::Vector3& position = particles_.positions[static_cast<std::size_t>(i)];
        // Particles are kept in world space, so a line drawn in local space needs them converted
        // back.
        line->SetPosition(i, line->useWorldSpace ? position : transform()->InverseTransformPoint(position));
    }
    // front() and back() are undefined on an empty rope, whose line keeps its earlier widths.
    if (count > 0) {
        line->startWidth = thicknesses_.front();
        line->endWidth = thicknesses_.back();
    }
}

} // namespace rope
