#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class Canvas;
class RectTransform;

/// A visible widget: something the renderer draws in its rectangle, and which pointers can hit.
class Graphic : public Component {
public:
    /// Tint; the alpha multiplies with the canvas groups' alpha when drawn.
    Color color = Color::White();
    /// Pointers can hit it (alpha does not matter). Off for decorations laid over buttons.
    bool raycastTarget = true;

    /// Gives the object a rectangle when it has none. Subclasses that override call this first.
    void Awake() override;

    RectTransform* rectTransform() const;
    /// The nearest canvas on this object or above it; null when it is on none.
    Canvas* canvas() const;
};

} // namespace engine
