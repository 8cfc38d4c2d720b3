#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace rope {

/// Simulates every enabled Rope on its own object and its active descendants, once per fixed step,
/// after the engine's physics step (so ropes see where bodies moved). One per scene is enough; the
/// game finds it by type and creates ropes under it. Gravity is the engine physics gravity.
class RopeSolver : public engine::Component {
public:
    /// Divisions of each fixed step; more keeps fast ropes and contacts steadier. Clamped to 1..64.
    int substeps = 4;
    /// Constraint passes per substep. Clamped to 1..64.
    int iterations = 2;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Step();

    engine::World::HookId hook_ = 0;
};

} // namespace rope
