#pragma once

#include "engine/render/UiDrawList.h"

#include <vector>

namespace engine {

class BackdropBlur;
class Image;
class MapView;
class RenderScene;
class SceneObject;
class TextLabel;

/// Turns the scene's canvases into UI triangles: images (sprite or plain colour, filled or whole),
/// text labels, maps and blurred backdrops, in the canvases' drawing order, each faded by the canvas
/// groups above it. Inactive objects and disabled graphics draw nothing.
class UiPainter {
public:
    /// Clears both lists and fills `world` from world-space canvases (world metres) and `screen` from
    /// screen-space ones (screen pixels).
    void Paint(const RenderScene& scene, UiDrawList& world, UiDrawList& screen);
    /// A backdrop blur was painted, so the frame needs the blurred scene.
    bool usedBackdrop() const { return usedBackdrop_; }

private:
    struct Context {
        UiDrawList* list = nullptr;
        const Matrix4* toWorld = nullptr;
        float alpha = 1.0f;
        float pixelsPerUnit = 1.0f;
        bool screen = true;
    };

    void PaintTree(const SceneObject& object, const RenderScene& scene, UiDrawList& list, bool screen);
    void PaintImage(const Image& image, const Context& context);
    void PaintText(const TextLabel& label, const Context& context);
    void PaintMap(const MapView& map, const RenderScene& scene, const Context& context);
    void PaintBackdrop(const BackdropBlur& backdrop, const Context& context);

    bool usedBackdrop_ = false;
    std::vector<std::size_t> order_;
};

} // namespace engine
