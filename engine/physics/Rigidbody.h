#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <optional>

namespace engine {

namespace detail {
class Simulation;
struct BodyProxy;
} // namespace detail

/// Puts its object under physics: the colliders on the object and on children without a nearer body
/// form one rigid body. A dynamic body is moved by gravity, forces and contacts and writes its pose
/// back to the Transform after each fixed step. A kinematic body follows its Transform (a teleport)
/// or MovePosition/MoveRotation (a sweep that pushes dynamic bodies) and is never pushed itself.
/// Setting the Transform of a dynamic body teleports it and keeps its velocity.
/// Values may be set at any time; an inactive body keeps them for when it is enabled.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    /// Kilograms; values that are not finite and above zero are refused with a log line.
    float mass() const { return mass_; }
    void SetMass(float mass);
    /// A kinematic body follows its Transform or MovePosition and is never pushed.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    /// Whether the world's gravity pulls the body.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    /// Linear damping per second (0 = none); negative values count as 0.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular damping per second; negative values count as 0.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// Frozen world axes; motion already under way along them stops at once.
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// With false the body passes through everything and raises no contact or trigger callbacks;
    /// queries still see its colliders.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    /// World linear velocity in m/s. Setting wakes the body; ignored by kinematic bodies.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// World angular velocity in radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    /// The object's world position; setting moves the Transform (a teleport).
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    /// The object's world rotation; setting turns the Transform (a teleport).
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);

    /// Local-space centre of mass: the volume-weighted centre of the solid colliders unless set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& localPoint);
    /// Returns to the centre computed from the colliders.
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    /// Non-finite vectors are refused with a log line; kinematic bodies ignore forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// World-space torque (N·m, or rad/s² / N·m·s / rad/s by mode).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: pushes and turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Velocity of the body at a world point, in m/s.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// Moves the body to `position` during the next fixed step. A kinematic body sweeps there and
    /// pushes dynamic bodies on the way; the Transform follows after the step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// Puts the body to sleep until something touches or wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    /// Joins and leaves the physics world.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class detail::Simulation;

    detail::Simulation* simulation_ = nullptr;
    detail::BodyProxy* proxy_ = nullptr;

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool detectCollisions_ = true;
    std::optional<Vector3> centerOfMass_;
    // Held while the body is out of the world so it starts moving as set.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
};

} // namespace engine
