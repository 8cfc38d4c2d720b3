#pragma once

#include "engine/ui/MoveDirection.h"

namespace engine {

/// Turns a held direction into focus steps: one on the first frame it is held, then, while it stays
/// held, one after kDelay seconds and one every kInterval seconds after that; at most one per frame,
/// so a long frame never makes the focus jump several controls. Fed real (unscaled) seconds, so a
/// paused menu navigates as a running one does.
class NavigationRepeat {
public:
    static constexpr float kDelay = 0.4f;
    static constexpr float kInterval = 0.15f;

    /// One frame of input: the direction held now and the real seconds since the last frame. True
    /// when the focus moves this frame.
    bool Advance(MoveDirection held, float seconds);
    /// Forgets the held direction, so the next press steps at once.
    void Reset();

private:
    MoveDirection held_ = MoveDirection::None;
    double heldFor_ = 0.0;
    double nextStep_ = 0.0;
};

} // namespace engine
