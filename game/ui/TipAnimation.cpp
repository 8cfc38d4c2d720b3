/*
 * Fades a tips panel in or out by a fixed alpha step per frame. The toggle only flips isOpen, and
 * Update steers towards that target, so a press in mid-fade simply turns the fade round from the
 * current alpha.
 */
#include "game/ui/TipAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/TextLabel.h"

namespace game {

namespace {
void AddAlpha(engine::Graphic& graphic, float step) {
    graphic.color.a = engine::Mathf::Clamp01(graphic.color.a + step);
}
} // namespace

void TipAnimation::OpenOrCloseTip() {
    isOpen = !isOpen;
}

void TipAnimation::Start() {
    tipsImage = transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void TipAnimation::Update() {
    // The panel image's own alpha alone decides whether fading goes on; child graphics are just
    // moved along and clamped.
    const float alpha = tipsImage->color.a;
    if (isOpen && alpha < 1.0f) {
        Fade(kFadeStep);
    } else if (!isOpen && alpha > 0.0f) {
        Fade(-kFadeStep);
    }
}

void TipAnimation::Fade(float step) {
    for (engine::Transform* child : tipsImage->transform()->children()) {
        engine::Image* image = child->gameObject()->GetComponent<engine::Image>();
        if (!image) {
            continue;
        }
        AddAlpha(*image, step);
        if (child->childCount() > 0) {
            // Only a child's first child is looked at for a caption.
            if (auto* caption = child->GetChild(0)->gameObject()->GetComponent<engine::TextLabel>()) {
                AddAlpha(*caption, step);
            }
        }
    }
    AddAlpha(*tipsImage, step);
}

} // namespace game
