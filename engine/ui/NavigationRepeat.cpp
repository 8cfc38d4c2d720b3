#include "engine/ui/NavigationRepeat.h"

namespace engine {
namespace {

/// Frame times summed in floats fall a hair short of the thresholds; this keeps 24 frames of 1/60 s
/// at 0.4 s.
constexpr double kSlack = 1e-5;

} // namespace

bool NavigationRepeat::Advance(MoveDirection held, float seconds) {
    if (held == MoveDirection::None) {
        Reset();
        return false;
    }
    if (held != held_) {
        held_ = held;
        heldFor_ = 0.0;
        nextStep_ = kDelay;
        return true;
    }
    heldFor_ += seconds;
    if (heldFor_ + kSlack < nextStep_) {
        return false;
    }
    while (nextStep_ <= heldFor_ + kSlack) {
        nextStep_ += kInterval;
    }
    return true;
}

void NavigationRepeat::Reset() {
    held_ = MoveDirection::None;
    heldFor_ = 0.0;
    nextStep_ = 0.0;
}

} // namespace engine
