#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

/// Damps the body of its object: every physics step both velocities lose the share `Friction`.
class FrictionJoint3D : public engine::Component {
public:
    /// Share of the velocity lost per physics step, 0..1.
    float Friction = 0.0f;

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> body_;
};

} // namespace game
