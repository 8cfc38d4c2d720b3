/*
 * Picks each frame, and once on waking, whether the canvas scales by height or by width.
 */
#include "content/hud/CanvasScreenFit.h"

#include "engine/app/Screen.h"
#include "engine/ui/Canvas.h"

namespace content {

void CanvasScreenFit::Awake() {
    Fit();
}

void CanvasScreenFit::Update() {
    Fit();
}

void CanvasScreenFit::Fit() {
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas || canvas->referenceResolution.y <= 0.0f) {
        return;
    }
    const float screen =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    const float reference = canvas->referenceResolution.x / canvas->referenceResolution.y;
    // A 1280x720 reference gives 1.78: a 2400x1080 screen (2.22) matches height, a 1080x1920 one
    // (0.56) matches width.
    canvas->matchWidthOrHeight = screen >= reference ? 1.0f : 0.0f;
}

} // namespace content
