#pragma once

#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class SpriteLibrary;
}

namespace content {

/// The drawn pictures of the driving HUD's pedals and steering buttons, in the look of the other HUD
/// icons (model palette, dark outline). Painted once per run.
class PedalIcons {
public:
    static constexpr const char* kAccelerate = "Icon Accelerate";
    static constexpr const char* kBrake = "Icon Brake";
    static constexpr const char* kSteerLeft = "Icon Steer Left";
    static constexpr const char* kSteerRight = "Icon Steer Right";

    /// Square pictures are this many pixels a side.
    static constexpr int kPixels = 128;

    /// Registers every picture by its name (painting them on the first call of the run).
    static void Register(engine::SpriteLibrary& library);
    /// Every name Register puts in the library.
    static std::vector<std::string> Names();
    /// The sprite of that name with its native size.
    static engine::Sprite Of(const std::string& name);
};

} // namespace content
