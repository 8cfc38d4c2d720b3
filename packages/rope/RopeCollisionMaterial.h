#pragma once

namespace rope {

/// Surface behaviour of a rope against colliders; shared between ropes as an asset.
struct RopeCollisionMaterial {
    /// Coulomb coefficient, 0 (ice) upwards: a resting particle holds on a slope while tan(slope) <=
    /// friction.
    float friction = 0.3f;
    /// 0..1: the share of a touching particle's motion away from a surface that the surface holds back.
    float stickiness = 0.0f;
};

} // namespace rope
