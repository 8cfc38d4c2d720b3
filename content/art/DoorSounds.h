#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace content {

/// The doors' sounds, synthesised like every other clip of the game; each is made once per run and
/// shared by every door.
class DoorSounds {
public:
    /// A hinge creaking as a leaf swings open: a wavering squeal over wood rub, 0.7 s.
    static std::shared_ptr<engine::AudioClip> Creak();
    /// A leaf swinging shut: a short rush of air and the knock of the latch, 0.5 s.
    static std::shared_ptr<engine::AudioClip> Shut();
    /// A roll-up hall door's slats rattling along their rails, 1.2 s.
    static std::shared_ptr<engine::AudioClip> Rattle();
};

} // namespace content
