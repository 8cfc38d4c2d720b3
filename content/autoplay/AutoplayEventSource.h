#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

#include <vector>

namespace content {

/// Where the built-in player's device events enter the game: an input source of the world's input
/// system, like a device's own, so the game reads them exactly as it reads a person's.
class AutoplayEventSource final : public engine::InputSource {
public:
    /// `event` reaches the input system at the start of the next frame.
    void Inject(const engine::InputEvent& event) { pending_.push_back(event); }

    void Poll(std::vector<engine::InputEvent>& events) override;

private:
    std::vector<engine::InputEvent> pending_;
};

} // namespace content
