#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

/// A UI graphic the renderer fills with a softened copy of the 3D scene behind its rectangle,
/// tinted by its colour: the colour's alpha is how much of the blurred view covers the sharp one, so
/// a clear colour shows nothing and an opaque white one a milky haze.
class BackdropBlur : public Graphic {
public:
    /// Share of the tint mixed into the blurred view (0 keeps the view's own colours).
    float tintStrength = 0.3f;
    /// Colourfulness of the blurred view: 0 grey, 1 as seen.
    float saturation = 1.0f;
};

} // namespace engine
