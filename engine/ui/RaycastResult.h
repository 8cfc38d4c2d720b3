#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

#include <string>

namespace engine {

class Graphic;

/// One widget found under a screen point.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
    /// The object's tag when it was hit.
    std::string tag;
    /// Sorting order of the canvas the widget is drawn on.
    int sortingOrder = 0;
    /// Draw position within its canvas: larger is drawn later, on top.
    int depth = 0;
    Vector2 screenPosition{0.0f, 0.0f};
    /// For an object in the world: where the pointer's ray met its collider, the surface normal
    /// there and the metres from the camera's near plane. Zero for widgets.
    Vector3 worldPosition{0.0f};
    Vector3 worldNormal{0.0f};
    float distance = 0.0f;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

} // namespace engine
