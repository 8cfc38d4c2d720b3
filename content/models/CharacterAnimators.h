#pragma once

#include <memory>

namespace engine {
struct AnimatorController;
}

namespace content {

/// The animator controllers of the procedural characters: the parameters, layers and states the
/// game's components set and play by name.
class CharacterAnimators {
public:
    /// Hose layer index of the firefighter; its weight is 1 while the hose is held.
    static constexpr int kHoseLayer = 1;
    /// Seconds of the firefighter's grab, matching the two-second wait before the hose is held.
    static constexpr float kGrabSeconds = 2.0f;
    /// Seconds a pedestrian takes to get up.
    static constexpr float kStandUpSeconds = 2.0f;

    /// "InputX", "InputZ", "InputMagnitude" (floats), "CanRun" (bool, starts true), "Grab" (trigger);
    /// layer 0 "Base" with "Locomotion", layer 1 "Hose" with "Hold" and "Grab".
    static std::shared_ptr<engine::AnimatorController> Firefighter();
    /// "Move" and "Fall" (bools); states "Idle", "Walk", "fall" and "Stand Up", which leads back to
    /// walking once played through.
    static std::shared_ptr<engine::AnimatorController> Pedestrian();
};

} // namespace content
