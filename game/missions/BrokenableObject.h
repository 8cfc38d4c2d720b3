#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/VehicleController.h"

namespace game {

/// A street object the fire truck knocks away: the truck's hit frees its body and pushes it along
/// the truck's travel, and some time later, once no door is close by, it is put back where it stood.
class BrokenableObject : public engine::Component {
public:
    /// The object stays away while a "Door" is nearer than this (half ground-plane Manhattan metres).
    float minDistanceFromPlayer = 10.0f;
    /// Impulse per unit of the truck's travel direction.
    float forceMultiplier = 4.0f;
    /// The pose it stood in before it was knocked.
    engine::Vector3 originalPosition{0.0f};
    engine::Quaternion originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Its own body, taken at the first hit.
    engine::Ref<engine::Rigidbody> rb;
    /// The truck that hit it last.
    engine::Ref<vehicle::VehicleController> carController;

    /// Layer of a knocked object, which the truck no longer collides with.
    static constexpr int kKnockedLayer = 18;
    /// Layer of an object that was put back.
    static constexpr int kStandingLayer = 14;
    /// Seconds between a hit and each attempt to put the object back.
    static constexpr float kPutBackWait_s = 20.0f;

    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Whether it was knocked and not yet put back.
    bool knocked() const { return knocked_; }

private:
    engine::Routine PutBack();

    bool knocked_ = false;
};

} // namespace game
