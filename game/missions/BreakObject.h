#pragma once

#include "engine/core/Component.h"
#include "engine/scene/Templates.h"

namespace game {

/// An object with hit points: every collision costs it 40 of them (through the "GetBulletDamage"
/// message, so parents may listen too) and at 0 it is replaced by its broken version.
class BreakObject : public engine::Component {
public:
    /// Hit points left; set on the scene object.
    float health = 0.0f;
    /// Template of the broken version put in its place.
    engine::Template destroyed_ob;

    /// Damage one collision deals.
    static constexpr float kCollisionDamage = 40.0f;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Takes `damage` off `health`; at 0 or below swaps this object for a copy of `destroyed_ob`.
    void GetBulletDamage(float damage);
};

} // namespace game
