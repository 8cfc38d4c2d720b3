/*
 * Fits a tree of widgets to the screen and keeps the canvas known to the event system while it is
 * enabled. The scale in pixels per unit comes from the screen size, and both the canvas's own size
 * and its placement are derived from it. Layout runs from the root canvas down through the
 * transforms, so nested canvases leave that work to the outermost one.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

void Canvas::Awake() {
    // Must come before PlaceOnScreen, which reads the pivot from this rectangle and falls back to
    // the centre without one.
    RectTransform::Ensure(*gameObject());
    // Placed at once, so world positions of its widgets mean screen pixels from the start.
    if (drivesLayout()) {
        PlaceOnScreen();
    }
    EventSystem::current();
}

void Canvas::OnEnable() {
    EventSystem::current().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Looks the service up instead of using current(), which would create an event system just to
    // remove a canvas from it.
    if (EventSystem* events = World::Current().FindService<EventSystem>()) {
        events->RemoveCanvas(*this);
    }
}

void Canvas::LateUpdate() {
    // A nested canvas skips this because its root's walk already passes through it.
    if (isRootCanvas()) {
        AlignLayout();
    }
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) {
        return 1.0f;
    }
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        return std::max(constantScaleFactor, 1e-4f);
    }
    const float widthRatio = static_cast<float>(Screen::width()) / std::max(referenceResolution.x, 1.0f);
    const float heightRatio = static_cast<float>(Screen::height()) / std::max(referenceResolution.y, 1.0f);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean, so doubling one side and halving the other
    // cancel out. With a 1280x720 reference, a 2560x720 screen and match 0.5, the ratios are 2 and
    // 1 and the result is 2^0.5, about 1.41.
    return std::exp2(std::log2(widthRatio) * (1.0f - match) + std::log2(heightRatio) * match);
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (const SceneObject* object = gameObject()->Parent(); object; object = object->Parent()) {
        if (object->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const SceneObject* object = gameObject()->Parent(); object; object = object->Parent()) {
        if (const Canvas* outer = object->GetComponent<Canvas>()) {
            root = outer;
        }
    }
    return root;
}

bool Canvas::drivesLayout() const {
    return renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas();
}

void Canvas::PlaceOnScreen() {
    const RectTransform* rect = GetComponent<RectTransform>();
    const Vector2 pivot = rect ? rect->pivot : Vector2(0.5f, 0.5f);
    // The node sits where its pivot falls on the screen: on 1920x1080 a pivot of (0.5, 0.5) gives
    // (960, 540).
    const Vector3 position(static_cast<float>(Screen::width()) * pivot.x,
                           static_cast<float>(Screen::height()) * pivot.y, 0.0f);
    const Vector3 scale(scaleFactor());
    Transform& node = *transform();
    // Written only on change, so an unchanged screen does not dirty every widget's pose.
    if (node.position() != position) {
        node.SetPosition(position);
    }
    if (node.localRotation() != Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) {
        node.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (node.localScale() != scale) {
        node.SetLocalScale(scale);
    }
}

void Canvas::AlignLayout() {
    // Top down, each rectangle laid out in the area its parent just got. Only this canvas's own
    // node can be a root canvas driving the layout: everything below has it above.
    auto visit = [](auto& self, const Transform& node, const Rect* parentArea, bool top) -> void {
        std::optional<Rect> area;
        if (const RectTransform* rect = node.GetComponent<RectTransform>()) {
            area = rect->AlignWithin(parentArea, top);
        }
        for (const Transform* child : node.children()) {
            // A node without a rectangle passes no area on, so its children are aligned without a
            // parent area.
            self(self, *child, area ? &*area : nullptr, false);
        }
    };
    const RectTransform* above = nullptr;
    if (const RectTransform* own = GetComponent<RectTransform>()) {
        above = own->ParentRect();
    }
    const std::optional<Rect> outer = above ? std::optional<Rect>(above->rect()) : std::nullopt;
    visit(visit, *transform(), outer ? &*outer : nullptr, true);
}

} // namespace engine
