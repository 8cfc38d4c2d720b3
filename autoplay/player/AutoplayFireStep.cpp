/*
 * Gives each fire step its log text and tells the steps before the water from those after it has
 * come on. Both functions depend on the step passed in alone and keep no state.
 */
#include "autoplay/player/AutoplayFireStep.h"

namespace content {

std::string_view AutoplayFireStepName(AutoplayFireStep step) {
    switch (step) {
    case AutoplayFireStep::PickFire:
        return "pick fire";
    case AutoplayFireStep::FaceStand:
        return "face stand";
    case AutoplayFireStep::WalkToStand:
        return "walk to stand";
    case AutoplayFireStep::FaceDetour:
        return "face detour";
    case AutoplayFireStep::WalkDetour:
        return "walk detour";
    case AutoplayFireStep::Aim:
        return "aim";
    case AutoplayFireStep::Settle:
        return "settle";
    case AutoplayFireStep::Spray:
        return "spray";
    case AutoplayFireStep::WaterOffToMove:
        return "water off to move";
    case AutoplayFireStep::WaterOffDone:
        return "water off done";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "unknown";
}

bool AutoplayFireStepBeforeWater(AutoplayFireStep step) {
    switch (step) {
    case AutoplayFireStep::Spray:
    case AutoplayFireStep::WaterOffToMove:
    case AutoplayFireStep::WaterOffDone:
        return false;
    // A step not listed above counts as before the water, so a new spraying step must be added
    // there.
    default:
        return true;
    }
}

} // namespace content
