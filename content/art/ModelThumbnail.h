#pragma once

#include "engine/math/Types.h"

#include <memory>
#include <string>

namespace engine {
class SceneObject;
class Texture;
} // namespace engine

namespace content {

/// A shop picture of a model, drawn once on the processor: every mesh of an object tree (hidden
/// pieces included) seen from the front-left and above, lit from the upper left, fitted to a square
/// with a transparent background. The pictures need no window, so headless runs and tests get the
/// same shop as a player does.
class ModelThumbnail {
public:
    struct View {
        /// Turn of the camera around the model, degrees; 0 looks at its front (+Z) from the front.
        float yaw = 35.0f;
        /// Height of the camera above the model's middle, degrees.
        float pitch = 20.0f;
        /// Side of the square picture, pixels.
        int size = 128;
        /// Drawn over every material's own picture ("_BaseMap"); null keeps each material's own.
        std::shared_ptr<engine::Texture> skin;
    };

    /// The picture of `root` and everything below it, named `name`.
    static std::shared_ptr<engine::Texture> Render(const engine::SceneObject& root, const std::string& name,
                                                   const View& view);
};

} // namespace content
