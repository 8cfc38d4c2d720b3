/*
 * Shared fixture for the rope tests: it sets up a solver and builds floors, targets, blueprints,
 * ropes and attachments around it. A rope is made by generating a blueprint over some frames and
 * handing it to a rope component below the solver; attachments then tie its control points to
 * targets. World time passes while a blueprint is generated, so objects made earlier are already
 * being updated.
 */
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "packages/rope/Rope.h"
#include "packages/rope/RopeAttachment.h"
#include "packages/rope/RopeBlueprint.h"
#include "packages/rope/RopeSolver.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace rope_tests {

/// A headless world with one rope solver; ropes are built the way the game builds its hose.
class RopeScene : public testing_support::WorldTest {
protected:
    static constexpr float kThickness = 0.1f;
    // Together with the thickness this puts particles 0.2 m apart, a spacing many expected values
    // in the tests rely on.
    static constexpr float kResolution = 0.5f;

    rope::RopeSolver* solver = Make("Solver")->AddComponent<rope::RopeSolver>();

    /// A static box whose top face is at height `top`.
    engine::SceneObject* MakeFloor(float top = 0.0f, float depth = 1.0f) {
        auto* floor = Make("Floor");
        // The box is placed by its centre, so a depth of 0.005 with the top at 0 puts it at y =
        // -0.0025.
        floor->transform()->SetPosition({0.0f, top - depth * 0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({60.0f, depth, 60.0f});
        return floor;
    }

    engine::Transform* MakeTarget(const engine::Vector3& position) {
        auto* target = Make("Target");
        target->transform()->SetPosition(position);
        return target->transform();
    }

    /// A generated blueprint through `points` (world = rope space, the rope sits at the origin).
    std::shared_ptr<rope::RopeBlueprint> MakeBlueprint(const std::vector<engine::Vector3>& points) {
        auto blueprint = std::make_shared<rope::RopeBlueprint>();
        blueprint->resolution = kResolution;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Zero handles make straight spans. The names count up from Hook0 in the order of the
            // points, which is also the order of the particle groups.
            blueprint->path.AddControlPoint(points[i], engine::Vector3(0.0f), engine::Vector3(0.0f),
                                            engine::Vector3(0, 1, 0), 0.1f, 0.1f, kThickness, 1,
                                            engine::Color::White(), "Hook" + std::to_string(i));
        }
        blueprint->path.ClearDefaultPoints();
        // Has to come before Generate: flushing pending edits afterwards would mark the finished
        // blueprint stale.
        blueprint->path.FlushEvents();
        solver->StartCoroutine(blueprint->Generate());
        // The limit ends the wait for paths that cannot be generated. The blueprint is returned
        // either way, so callers who need particles must check isGenerated().
        for (int frame = 0; frame < 120 && !blueprint->isGenerated(); ++frame) {
            Frame();
        }
        return blueprint;
    }

    /// A rope under `parent` (the solver by default) with the game's hose settings.
    rope::Rope* MakeRope(const std::vector<engine::Vector3>& points, engine::SceneObject* parent = nullptr) {
        auto* object = Make("Rope", parent ? parent : solver->gameObject());
        auto* rope = object->AddComponent<rope::Rope>();
        rope->maxBending = 0.05f;
        rope->stretchCompliance = 0.01f;
        // Frames pass in this call while the rope has no blueprint yet. None follow it, so a test
        // can still change settings before the first simulated step.
        rope->SetBlueprint(MakeBlueprint(points));
        return rope;
    }

    rope::RopeAttachment* Attach(rope::Rope* rope, engine::Transform* target, int group) {
        auto* attachment = rope->gameObject()->AddComponent<rope::RopeAttachment>();
        attachment->target = target;
        attachment->attachmentType = rope::RopeAttachmentType::Static;
        // The group number is the control point's index, not a particle's. It is not
        // range-checked, so the blueprint must be generated and have that many points.
        attachment->particleGroup = rope->blueprint()->groups()[static_cast<std::size_t>(group)];
        return attachment;
    }

    static engine::Vector3 EndPosition(const rope::Rope& rope) {
        return rope.GetParticlePosition(rope.particleCount() - 1);
    }

    // Gives the highest speed of any particle, used to tell whether a rope has come to rest. A
    // rope without particles gives 0.
    static float FastestParticle(const rope::Rope& rope) {
        float fastest = 0.0f;
        for (int i = 0; i < rope.particleCount(); ++i) {
            fastest = std::max(fastest, glm::length(rope.GetParticleVelocity(i)));
        }
        return fastest;
    }
};

} // namespace rope_tests
