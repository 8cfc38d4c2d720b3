#pragma once

#include "engine/physics/detail/ContactTracker.h"

namespace engine {
class CharacterController;
struct ControllerColliderHit;
} // namespace engine

namespace engine::detail {

/// Trigger or collision callbacks of one pair event to both sides (`tracker` says whether the pair
/// is still on between the two deliveries).
void DeliverPairEvent(const PairEvent& event, const ContactTracker& tracker);
/// OnControllerColliderHit to the components of the controller's own object.
void DeliverControllerHit(CharacterController& controller, const ControllerColliderHit& hit);

} // namespace engine::detail
