/*
 * Gives each descendant transform a simulated body of its own and then poses the descendants from
 * those bodies. Awake walks the hierarchy once and fills two parallel lists; Update copies pose by
 * pose through the shared index, so both lists must keep the same length and order.
 */
#include "game/firefighter/RopeRoot.h"

#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/firefighter/DistanceJoint3D.h"

namespace game {

void RopeRoot::Awake() {
    if (!RigidBodyContainer) {
        RigidBodyContainer = engine::SceneObject::Create("RopeRigidbodyContainer");
    }
    CopySource.clear();
    CopyDestination.clear();
    AddChildren(*transform());
}

// Works depth first, so a parent enters the lists before its children. Update relies on that
// order: a parent moved after its child would drag the child off its copied pose.
void RopeRoot::AddChildren(engine::Transform& parent) {
    const std::vector<engine::Transform*> children = parent.children();
    for (engine::Transform* child : children) {
        engine::SceneObject* link =
            engine::SceneObject::Create(child->gameObject()->name(), RigidBodyContainer.Get());
        // Each link starts where its bone is, so the rope hangs from its authored shape.
        link->transform()->SetPositionAndRotation(child->position(), child->rotation());
        auto* body = link->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        body->SetMass(RigidbodyMass);
        auto* collider = link->AddComponent<engine::SphereCollider>();
        collider->SetCenter(engine::Vector3(0.0f));
        collider->SetRadius(ColliderRadius);
        auto* joint = link->AddComponent<DistanceJoint3D>();
        // The joint holds on to the parent transform, not to the parent's link. At the first level
        // that is this object, which no link moves, so the rope stays attached to it.
        joint->ConnectedRigidbody = &parent;
        joint->Spring = JointSpring;
        joint->Damper = JointDamper;
        joint->DetermineDistanceOnStart = false;
        joint->Distance = engine::VectorMath::Distance(parent.position(), child->position());
        CopySource.emplace_back(link->transform());
        CopyDestination.emplace_back(child);
        AddChildren(*child);
    }
}

void RopeRoot::Update() {
    const engine::Quaternion offset = engine::QuaternionMath::Euler(RotationOffset);
    for (std::size_t i = 0; i < CopySource.size(); ++i) {
        const engine::Transform& source = *CopySource[i];
        CopyDestination[i]->SetPositionAndRotation(source.position() + PositionOffset,
                                                   source.rotation() * offset);
    }
}

} // namespace game
