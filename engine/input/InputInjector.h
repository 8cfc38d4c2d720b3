#pragma once

#include "engine/input/InputEvent.h"

namespace engine {

/// Enters device events where that device's events enter the game, so a built-in player goes
/// through the same path as a person: headless into the scripted source, in a window into the
/// platform's own event queue.
class InputInjector {
public:
    virtual ~InputInjector() = default;

    /// `event` is seen by the game in the next frame (positions in pixels, bottom-left origin).
    virtual void Inject(const InputEvent& event) = 0;
};

} // namespace engine
