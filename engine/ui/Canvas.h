#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"

namespace engine {

/// The root of a tree of UI widgets. A screen-space canvas covers the screen: it sizes its own
/// rectangle to the screen measured in canvas units and scales those units to pixels, so a HUD laid
/// out for the reference resolution reads the same on a phone and on a desktop window. A
/// world-space canvas is placed like any object (its units are metres scaled by its Transform) and
/// drawn in the 3D scene, hidden behind whatever stands in front of it; pointers reach its widgets
/// only through its worldCamera.
/// Canvases nested in another canvas are plain groups of widgets that draw in their root's order.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    enum class ScaleMode {
        ConstantPixelSize,   ///< units are constantScaleFactor pixels
        ScaleWithScreenSize, ///< units follow the screen against referenceResolution
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Canvases with a higher order draw on top and take pointers first.
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    /// The screen size, in pixels, the layout was made for.
    Vector2 referenceResolution{1280.0f, 720.0f};
    /// 0 scales with the screen width, 1 with its height, in between a geometric blend of the two.
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;
    /// The camera a world-space canvas is seen through: pointer positions become rays from it.
    /// Empty leaves the canvas out of pointer events; screen-space canvases ignore it.
    Ref<Camera> worldCamera;

    /// Gives the object a rectangle and the world an event system; a screen-space root canvas
    /// takes its place over the screen.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Lays the widgets out again after the frame's updates, for whoever reads them next.
    void LateUpdate() override;

    /// Pixels per canvas unit; 1 for world-space canvases.
    float scaleFactor() const;
    /// The screen in canvas units: the size of a screen-space root canvas.
    Vector2 size() const;
    bool isRootCanvas() const;
    /// The outermost canvas this one is nested in, or itself.
    const Canvas* rootCanvas() const;
    /// True for a screen-space root canvas, which sizes and places its own object.
    bool drivesLayout() const;
    /// Lays out every rectangle of this canvas's tree in its parent (see RectTransform).
    void AlignLayout();

private:
    friend class RectTransform;
    /// Puts a screen-space root canvas over the screen: centred by its pivot, scaled to pixels.
    void PlaceOnScreen();
};

} // namespace engine
