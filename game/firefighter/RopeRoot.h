#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

#include <vector>

namespace game {

/// Turns the chain of child transforms below this object into a hanging physics rope: each child gets
/// a body with a sphere collider held at its distance from its parent, and every frame the children
/// copy their bodies' poses.
class RopeRoot : public engine::Component {
public:
    /// Mass of each link body, kilograms.
    float RigidbodyMass = 1.0f;
    /// Radius of each link collider, metres.
    float ColliderRadius = 0.1f;
    /// Share of gravity each joint lets through.
    float JointSpring = 0.1f;
    /// Velocity damping of each joint, per second.
    float JointDamper = 5.0f;
    /// Euler degrees added to each copied rotation.
    engine::Vector3 RotationOffset{0.0f};
    /// Added to each copied position.
    engine::Vector3 PositionOffset{0.0f};
    /// The link bodies and the children that follow them, same order.
    std::vector<engine::Ref<engine::Transform>> CopySource;
    std::vector<engine::Ref<engine::Transform>> CopyDestination;
    /// "RopeRigidbodyContainer", holding the link bodies of every rope.
    static inline engine::Ref<engine::SceneObject> RigidBodyContainer;

    void Awake() override;
    void Update() override;

private:
    void AddChildren(engine::Transform& parent);
};

} // namespace game
