#pragma once

#include <string_view>

namespace content {

/// Where the built-in player is in putting out one burning object. The walking steps come before the
/// water goes on; `Spray` and the two water-off steps hold or end the jet.
enum class AutoplayFireStep {
    /// Choosing the nearest burning object and a spot to spray it from.
    PickFire,
    /// Turning the view to the spot, since with the hose he walks where the view looks.
    FaceStand,
    /// Walking to the spot; something in the way starts a detour.
    WalkToStand,
    /// Turning the view to the next corner of the way round an obstacle.
    FaceDetour,
    /// Walking to that corner for as long as he gets on.
    WalkDetour,
    /// Standing: turning and tilting the view until the jet reaches the fire.
    Aim,
    /// Aimed: letting the hose settle before the water goes on.
    Settle,
    /// Water on, the jet kept on the fire until it is out.
    Spray,
    /// Water off, to try the fire from another spot.
    WaterOffToMove,
    /// Water off: this fire is out.
    WaterOffDone,
};

/// The step's name as logged ("pick fire", "face stand", ...).
std::string_view AutoplayFireStepName(AutoplayFireStep step);
/// True for the steps before the water goes on, where a fire that went out by itself is let go.
bool AutoplayFireStepBeforeWater(AutoplayFireStep step);

} // namespace content
