#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

/// A door that opens when anything walks into its trigger volume and closes again when the
/// firefighter walks out, through the animator states "DoorOpen" and "DoorClose".
class DoorIteraction : public engine::Component {
public:
    /// The animator on this object, taken before the first frame.
    engine::Ref<engine::Animator> anim;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Whether `other`'s object or one of its parents carries the firefighter's abilities.
    static bool CarriesAbilities(const engine::Collider& other);
};

} // namespace game
