/*
 * Adds a road button and a black full-screen panel to a HUD that `HudBuilder::Build` has already
 * made. The button hangs under the manager's car canvas and so appears and disappears with that
 * group; the panel hangs under the root canvas. A click calls `PutBackOnRoad`, and the panel's
 * CanvasGroup is handed over through `recovery.curtain`.
 */
#include "content/city/RoadButtonBuilder.h"

#include "content/art/IconSprites.h"
#include "content/menu/MenuWidgets.h"
#include "content/models/Palette.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/truck/RoadRecovery.h"
#include "game/ui/ButtonShortcut.h"

namespace content {

namespace {

using W = MenuWidgets;

constexpr float kSize = 96.0f;

} // namespace

void RoadButtonBuilder::Build(const Hud& hud, game::RoadRecovery& recovery) {
    // Under the minimap in the top-right corner, on the truck controls' canvas: shown while driving.
    engine::Image* face = W::Panel(kButtonName, hud.manager->carCanvas.Get(), engine::Color::White(), true);
    // With the 20-unit margin and 230-unit minimap frame above it, an offset of 270 leaves a gap
    // of 20.
    W::Place(*face->gameObject(), {1.0f, 1.0f}, {-20.0f, -270.0f}, {kSize, kSize});
    face->sprite = IconSprites::Of(IconSprites::kRoundButton);
    W::Icon(face->gameObject(), IconSprites::kMarker, {0.5f, 1.0f}, {0.0f, -0.14f * kSize},
            engine::Vector2(0.5f * kSize));
    engine::TextLabel* caption = W::Label("Caption", face->gameObject(), "ROAD", 0.15f * kSize);
    W::Place(*caption->gameObject(), {0.5f, 0.0f}, {0.0f, 0.14f * kSize}, {0.8f * kSize, 0.2f * kSize});
    caption->color = Palette::kNavy;
    HudBuilder::AddKeyHint(hud, *face->gameObject(), "R");
    // R itself is read by the recovery while he drives; the gamepad's Back presses the button.
    face->gameObject()->AddComponent<game::ButtonShortcut>()->gamepadButton = engine::GamepadButton::Back;
    const engine::Ref<game::RoadRecovery> target = &recovery;
    // The handle is captured by value and tested on each click, so a null target makes the click
    // do nothing.
    face->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([target] {
        if (target) {
            target->PutBackOnRoad();
        }
    });

    engine::SceneObject* canvas = hud.canvas->gameObject();
    engine::Image* black = W::Panel(kCurtainName, canvas, engine::Color::Black());
    W::Stretch(*black->gameObject());
    auto* group = black->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    group->interactable = false;
    // Last among the canvas's children, so it covers those added before it; later additions would
    // lie on top.
    black->gameObject()->transform()->SetAsLastSibling();
    black->gameObject()->SetActive(false);
    recovery.curtain = group;
}

} // namespace content
