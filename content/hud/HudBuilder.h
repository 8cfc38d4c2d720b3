#pragma once

#include "content/hud/KeyHints.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/firefighter/Joystick.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/UIWinScript.h"
#include "game/truck/TruckPedals.h"
#include "game/ui/SiteMarker.h"
#include "game/ui/UIManager.h"

#include <string>

namespace content {

/// The built mission HUD: the pieces that components living outside the HUD (the firefighter's
/// survival, the route, the camera input) are wired to by the scene that places them.
struct Hud {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<game::UIManager> manager;
    engine::Ref<game::UIWinScript> results;
    engine::Ref<game::Joystick> joystick;
    /// The full-screen touch area behind the controls, tagged "CameraControl".
    engine::Ref<engine::SceneObject> cameraTouchArea;
    /// The route's "back to the fire station" button.
    engine::Ref<engine::Button> fireHouseButton;
    /// Survival gauges: filled bars, percentage read-outs and their fading panels.
    engine::Ref<engine::Image> healthIndicator, oxygenIndicator;
    engine::Ref<engine::TextLabel> healthPercent, oxygenPercent;
    engine::Ref<engine::CanvasGroup> healthGroup, oxygenGroup;
    /// Death-screen buttons and the countdowns on their rings.
    engine::Ref<engine::Button> respawnButton, moreTimeButton, toLobbyButton;
    engine::Ref<engine::TextLabel> secondsLeftToRespawnButtonText, secondsLeftToAddTimeButtonText;
    /// The driving HUD's pedals and steering buttons, in the in-truck group.
    engine::Ref<game::TruckPedals> pedals;
    /// The marker over the running mission's site; its firefighter is set by the scene.
    engine::Ref<game::SiteMarker> siteMarker;
    /// The keyboard badges ("Key Hint") on the action buttons, shown until the first touch.
    engine::Ref<KeyHints> keyHints;
};

/// Builds the mission HUD in the active scene: a screen-space canvas laid out for 1280x720 that
/// scales with the screen, with the site's marker under everything else, the mission panel, timer, gauges,
/// minimap, tips, joystick (left), truck/hose/water/siren/flasher buttons (right, under the thumb), the
/// driving pedals (steering under the left thumb, throttle and brake under the right), key badges for a
/// desktop player, pause menu, top bar, mission list and the win and fail screens, every UIManager and
/// UIWinScript reference wired.
class HudBuilder {
public:
    /// Name of the mission-list item template registered by Build.
    static constexpr const char* kQuestItemTemplate = "HUD Quest Item";

    static Hud Build();
    /// Puts the keyboard badge `key` on `button`, a control added to `hud` after it was built; it
    /// shows and hides with the HUD's other badges.
    static void AddKeyHint(const Hud& hud, engine::SceneObject& button, const std::string& key);
    /// Hands the gauges and death-screen buttons of `hud` to the firefighter's survival component.
    static void WireSurvival(const Hud& hud, game::GlobalResistance& resistance);
};

} // namespace content
