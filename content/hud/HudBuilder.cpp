/*
 * Builds the HUD as one tree of widgets under a single canvas. `Build` calls one helper per area,
 * and each helper lays out its widgets, connects their clicks and stores handles in the
 * `UIManager` or in the returned `Hud`. The order of the calls matters: siblings made later lie
 * over earlier ones, and some helpers need objects that others have made. Key badges are gathered
 * in one list on the way and handed to a `KeyHints` component at the end. `AddKeyHint` and
 * `WireSurvival` work on the finished result, for parts that are set up after it.
 */
#include "content/hud/HudBuilder.h"

#include "content/art/IconSprites.h"
#include "content/hud/CanvasScreenFit.h"
#include "content/hud/KeyHints.h"
#include "content/hud/PedalIcons.h"
#include "content/hud/TextPlate.h"
#include "content/menu/MenuWidgets.h"
#include "content/models/Palette.h"
#include "content/scenes/GameSounds.h"
#include "engine/render/SpriteLibrary.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Find.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/effects/TextPulsingAnimation.h"
#include "game/progression/GraphicsTab.h"
#include "game/truck/CarInteraction.h"
#include "game/truck/ChangeWaterButton.h"
#include "game/truck/ControlMinimapPointers.h"
#include "game/truck/PedalButton.h"
#include "game/truck/TruckPedals.h"
#include "packages/minimap/Minimap.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using Align = engine::TextLabel::Alignment;
using Interaction = game::CarInteraction::InteractionType;
using W = MenuWidgets;
using Hints = std::vector<engine::Ref<SceneObject>>;

// HUD panels leave the view a little visible through them, yet keep their text readable over the
// brightest sky; orange titles on them take the lighter shade.
const Color kPanel{0.05f, 0.07f, 0.1f, 0.8f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.75f};
/// The result screens hide the mission behind them.
const Color kShade{0.0f, 0.0f, 0.0f, 0.9f};
const Color kAccent{0.93f, 0.36f, 0.12f, 1.0f};
const Color kAccentText{1.0f, 0.62f, 0.35f, 1.0f};
const Color kButton{0.16f, 0.2f, 0.26f, 0.9f};
const Color kHealth{0.85f, 0.15f, 0.15f, 1.0f};
const Color kOxygen{0.25f, 0.7f, 0.95f, 1.0f};

/// One of the round truck buttons; `CarInteraction` takes its clicks.
SceneObject* TruckButton(const std::string& name, SceneObject* parent, Interaction interaction,
                         const std::string& text, const char* icon, Vector2 fromCorner, float size) {
    engine::Image* face = W::Panel(name, parent, Color::White(), true);
    W::Place(*face->gameObject(), {1.0f, 0.0f}, fromCorner, {size, size});
    face->sprite = IconSprites::Of(IconSprites::kRoundButton);
    // Everything on the face scales with `size`: at 150 the icon is 75 wide and hangs 21 below the
    // top edge, and the caption is 22.5 high in a 120 by 30 box, 21 above the bottom.
    W::Icon(face->gameObject(), icon, {0.5f, 1.0f}, {0.0f, -0.14f * size}, Vector2(0.5f * size));
    // Dark on the white face, and on the yellow it turns while switched on.
    engine::TextLabel* caption = W::Label("Caption", face->gameObject(), text, 0.15f * size);
    W::Place(*caption->gameObject(), {0.5f, 0.0f}, {0.0f, 0.14f * size}, {0.8f * size, 0.2f * size});
    caption->color = Palette::kNavy;
    auto* button = face->gameObject()->AddComponent<game::CarInteraction>();
    button->currentInteraction = interaction;
    button->iconCircle = face;
    // Only the water button has two pictures and its own click listener; the other kinds keep the
    // round face and leave their clicks to `CarInteraction`.
    if (interaction == Interaction::Water_Shoot) {
        button->waterOnOff = caption;
        button->nonActiveWaterCircle = IconSprites::Of(IconSprites::kWaterOff);
        button->activeWaterCircle = IconSprites::Of(IconSprites::kWaterOn);
        // Replaces the round face set above, so the button starts with the picture for water
        // switched off.
        face->sprite = button->nonActiveWaterCircle;
        // Beside the button rather than on it: a second pulse removes its own object.
        auto* pulse =
            SceneObject::Create("Water Button Pulse", parent)->AddComponent<game::ChangeWaterButton>();
        pulse->waterButton = face->gameObject();
        // The switch itself is the button's click, so a tap turns the water on and the next one off;
        // each switch flashes the button red and back, so the new icon catches the eye.
        const engine::Ref<game::CarInteraction> water = button;
        const engine::Ref<game::ChangeWaterButton> flash = pulse;
        // The listener holds handles by value because the local pointers are gone once this
        // function returns.
        face->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([water, flash] {
            water->ShootWater();
            flash->waterButtonAnimationRunning = true;
        });
    }
    return face->gameObject();
}

/// A small badge in the top-right corner of `button` naming the key that does the same, for a player
/// at a keyboard; inside the button's own rectangle, so it never reaches a neighbour.
void KeyHint(SceneObject* button, const std::string& key, Hints& hints) {
    // Each character after the first widens the badge by 11: "G" gives 26, "Esc" 48 and "Space"
    // 70. The key must not be empty, since `size() - 1` is unsigned and would wrap to a huge
    // number.
    constexpr float kHeight = 26.0f;
    const float width = kHeight + 11.0f * static_cast<float>(key.size() - 1);
    engine::Image* badge = W::Panel("Key Hint", button, {0.12f, 0.15f, 0.24f, 0.9f});
    W::Place(*badge->gameObject(), {1.0f, 1.0f}, {0.0f, 0.0f}, {width, kHeight});
    badge->sprite = IconSprites::ButtonFor({width, kHeight});
    W::Caption(badge->gameObject(), key, 17.0f)->color = Color::White();
    // Badges are collected rather than controlled here, so that one component can handle the whole
    // set.
    hints.emplace_back(badge->gameObject());
}

/// One of the driving controls on the in-truck group: held, it drives.
engine::Ref<game::PedalButton> Pedal(const std::string& name, SceneObject* carCanvas, const char* icon,
                                     Vector2 anchor, Vector2 fromCorner, Vector2 size, const std::string& key,
                                     Hints& hints) {
    engine::Image* face = W::Panel(name, carCanvas, {1.0f, 1.0f, 1.0f, 0.85f}, true);
    W::Place(*face->gameObject(), anchor, fromCorner, size);
    face->sprite = IconSprites::ButtonFor(size);
    // The shorter side sets the icon size, which keeps the icon square inside an oblong pedal: 110
    // by 150 gives 82.5, and 120 by 100 gives 75.
    const float side = 0.75f * std::min(size.x, size.y);
    // The icon widget is reused for its placement; its sprite is then replaced by the one from
    // `PedalIcons`.
    W::Icon(face->gameObject(), icon, {0.5f, 0.5f}, {0.0f, 0.0f}, {side, side})->sprite =
        PedalIcons::Of(icon);
    KeyHint(face->gameObject(), key, hints);
    // The component goes on the face itself, the same object that carries the pedal's image and
    // rectangle.
    return face->gameObject()->AddComponent<game::PedalButton>();
}

/// Steering under the left thumb where the stick is on foot (it is hidden while driving), throttle
/// and brake under the right one where the hose and water buttons are on foot; clear of the truck,
/// siren, flasher and station buttons and of the spot below the minimap.
void BuildPedals(SceneObject* carCanvas, SceneObject* carButton, Hud& built, Hints& hints) {
    auto* pedals = carCanvas->AddComponent<game::TruckPedals>();
    // Steering pedals are 130 wide: the left one spans 40 to 170 and the right one starts at 200,
    // a gap of 30. On the other side the throttle spans 30 to 140 from the right edge and the
    // brake starts at 165.
    const Vector2 steer{130.0f, 130.0f};
    pedals->steerLeft = Pedal("Steer Left", carCanvas, PedalIcons::kSteerLeft, {0.0f, 0.0f}, {40.0f, 40.0f},
                              steer, "A", hints);
    pedals->steerRight = Pedal("Steer Right", carCanvas, PedalIcons::kSteerRight, {0.0f, 0.0f},
                               {200.0f, 40.0f}, steer, "D", hints);
    pedals->accelerate = Pedal("Accelerate", carCanvas, PedalIcons::kAccelerate, {1.0f, 0.0f},
                               {-30.0f, 30.0f}, {110.0f, 150.0f}, "W", hints);
    pedals->brake = Pedal("Brake", carCanvas, PedalIcons::kBrake, {1.0f, 0.0f}, {-165.0f, 30.0f},
                          {120.0f, 100.0f}, "S", hints);
    // Reads the component off the finished truck button, so that button has to be built before the
    // pedals.
    pedals->carButton = carButton->GetComponent<game::CarInteraction>();
    built.pedals = pedals;
}

/// The site's pin with its distance under it, placed over the site by `SiteMarker`; nothing in it
/// takes a touch, so dragging the view across it still turns the camera.
void BuildSiteMarker(SceneObject* canvas, Hud& built) {
    SceneObject* marker = W::Node("Site Marker", canvas);
    // The pin's tip is the point placed over the site.
    W::Place(*marker, {0.0f, 0.0f}, {0.0f, 0.0f}, {120.0f, 100.0f}).pivot = {0.5f, 0.48f};
    // The component sits on the outer node and switches only the body, so hiding the pin does not
    // deactivate the object that has to show it again.
    auto* placed = marker->AddComponent<game::SiteMarker>();
    SceneObject* body = W::Node("Body", marker);
    W::Stretch(*body);
    W::Icon(body, IconSprites::kMarkerSite, {0.5f, 1.0f}, {0.0f, 0.0f}, {52.0f, 52.0f});
    engine::Image* pill = W::Panel("Distance Back", body, kDim);
    W::Place(*pill->gameObject(), {0.5f, 0.0f}, {0.0f, 4.0f}, {110.0f, 36.0f});
    pill->sprite = IconSprites::ButtonFor({110.0f, 36.0f});
    engine::TextLabel* distance = W::Caption(pill->gameObject(), "", 22.0f);
    distance->color = Color::White();
    distance->raycastTarget = false;
    SceneObject* arrow = W::Node("Edge Arrow", body);
    // A one-unit node at the centre serves as the hub. The arrow icon hangs 66 units below it, so
    // turning the hub swings the icon round the marker at that radius.
    W::Place(*arrow, {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Below the marker at rest; the marker turns it about its middle toward the site.
    W::Icon(arrow, IconSprites::kArrowDown, {0.5f, 0.5f}, {0.0f, -66.0f}, {40.0f, 40.0f})->color =
        IconSprites::kSiteColor;
    // Hidden at first, so no pin shows at the placeholder position in the corner.
    body->SetActive(false);
    placed->body = body;
    placed->distanceLabel = distance;
    // This is the hub's rectangle, not the icon's; turning the icon itself would spin it on the
    // spot.
    placed->edgeArrow = arrow->GetComponent<engine::RectTransform>();
    built.siteMarker = placed;
}

// Lays out the 400 by 190 panel in the top-left corner and hands its labels to the manager. Most
// start empty, as their texts belong to a mission that is not known here.
void BuildMissionPanel(SceneObject* canvas, game::UIManager& hud) {
    engine::Image* panel = W::Panel("Quest Root", canvas, kPanel);
    W::Place(*panel->gameObject(), {0.0f, 1.0f}, {20.0f, -20.0f}, {400.0f, 190.0f});
    SceneObject* root = panel->gameObject();
    hud.questRoot = root;

    engine::TextLabel* title = W::Label("Quest Title", root, "", 28.0f, Align::Left);
    W::Place(*title->gameObject(), {0.0f, 1.0f}, {14.0f, -8.0f}, {290.0f, 36.0f});
    title->color = kAccentText;
    hud.questTitle = title;
    engine::TextLabel* task = W::Label("Task Title", root, "", 22.0f, Align::Left);
    W::Place(*task->gameObject(), {0.0f, 1.0f}, {14.0f, -46.0f}, {290.0f, 30.0f});
    hud.taskTitle = task;

    engine::TextLabel* count = W::Label("Task Iteration", root, "0/0", 30.0f, Align::Right);
    W::Place(*count->gameObject(), {1.0f, 1.0f}, {-14.0f, -8.0f}, {90.0f, 40.0f});
    auto* pulse = count->gameObject()->AddComponent<game::TextPulsingAnimation>();
    // The label's own size is 30, so 40 is the larger end of the pulse.
    pulse->minOrMaxPuslingSize = 40.0f;
    pulse->pulsingSpeed = 1.0f;
    hud.taskIteration = count;

    engine::Image* track = W::Panel("Task Iteration Bar", root, {1.0f, 1.0f, 1.0f, 0.2f});
    // The width of 372 is the panel's 400 less a margin of 14 on each side.
    W::Place(*track->gameObject(), {0.0f, 1.0f}, {14.0f, -86.0f}, {372.0f, 14.0f});
    auto* bar = track->gameObject()->AddComponent<engine::Slider>();
    // The slider is used as a progress bar, so the player must not be able to drag it.
    bar->interactable = false;
    bar->fillRect = W::Fill("Fill", track->gameObject(), kAccent)->rectTransform();
    // The bar counts finished repetitions, so it moves in whole steps.
    bar->SetWholeNumbers(true);
    hud.taskIterationBar = bar;

    // The mission card: how hard, how far, how much.
    const Vector2 cardSize{120.0f, 26.0f};
    // Three fields of 120 share this row: 14 to 134, 140 to 260, and 266 to 386 measured from the
    // right edge. A wider field would run into its neighbour, as the gaps are only 6.
    engine::TextLabel* complexity = W::Label("Quest Complexity", root, "", 20.0f, Align::Left);
    W::Place(*complexity->gameObject(), {0.0f, 1.0f}, {14.0f, -110.0f}, cardSize);
    hud.questComplexity = complexity;
    engine::TextLabel* distance = W::Label("Quest Distance", root, "", 20.0f, Align::Left);
    W::Place(*distance->gameObject(), {0.0f, 1.0f}, {140.0f, -110.0f}, cardSize);
    hud.questDistance = distance;
    engine::TextLabel* cash = W::Label("Quest Cash", root, "", 20.0f, Align::Right);
    W::Place(*cash->gameObject(), {1.0f, 1.0f}, {-14.0f, -110.0f}, cardSize);
    hud.questCash = cash;
    engine::TextLabel* name = W::Label("Quest Name", root, "", 18.0f, Align::Left);
    W::Place(*name->gameObject(), {0.0f, 1.0f}, {14.0f, -138.0f}, {300.0f, 24.0f});
    hud.questName = name;

    engine::Button* handle = W::Button("Description Handle", root, "v", kButton);
    W::PlaceButton(*handle, {1.0f, 0.0f}, {-10.0f, 8.0f}, {40.0f, 30.0f});
    hud.descriptionHandle = handle->gameObject()->GetComponent<engine::RectTransform>();
    engine::Image* description = W::Panel("Description", root, kPanel);
    // Placed from the panel's bottom-left corner: 110 down with a height of 104 puts its top edge
    // 6 units below the panel.
    W::Place(*description->gameObject(), {0.0f, 0.0f}, {0.0f, -110.0f}, {400.0f, 104.0f});
    engine::TextLabel* taskText =
        W::Label("Task Description", description->gameObject(), "", 18.0f, Align::TopLeft);
    // The task text takes 8 to 52 from the top and the card text 54 to 98, which together fill the
    // 104 units; text needing more than 44 in height has no room here.
    W::Place(*taskText->gameObject(), {0.0f, 1.0f}, {14.0f, -8.0f}, {372.0f, 44.0f});
    hud.taskDescription = taskText;
    engine::TextLabel* cardText =
        W::Label("Quest Description", description->gameObject(), "", 16.0f, Align::TopLeft);
    W::Place(*cardText->gameObject(), {0.0f, 1.0f}, {14.0f, -54.0f}, {372.0f, 44.0f});
    hud.questDescription = cardText;
    // Starts folded away; the handle's click asks the manager to toggle it.
    description->gameObject()->SetActive(false);
    hud.description = description->gameObject();
    engine::Ref<game::UIManager> manager = &hud;
    handle->onClick.AddListener([manager] { manager->EnableDisableDescription(); });
}

void BuildTimer(SceneObject* canvas, game::UIManager& hud) {
    // An opaque plate under the timer: its text turns red below 30 seconds, and red reads only on
    // near black.
    engine::Image* plate = W::Panel("Timer Plate", canvas, {0.04f, 0.05f, 0.07f, 1.0f});
    // The plate covers 73 to 137 below the top edge and the label 70 to 140, so both are centred
    // on 105. The plate is created first, which puts it behind the text.
    W::Place(*plate->gameObject(), {0.5f, 1.0f}, {0.0f, -73.0f}, {240.0f, 64.0f});
    plate->sprite = IconSprites::ButtonFor({240.0f, 64.0f});
    engine::TextLabel* timer = W::Label("Timer", canvas, "", 50.0f);
    // The plate is given the label it belongs to, as the two are siblings and neither switches the
    // other by itself.
    plate->gameObject()->AddComponent<TextPlate>()->text = timer;
    W::Place(*timer->gameObject(), {0.5f, 1.0f}, {0.0f, -70.0f}, {260.0f, 70.0f});
    hud.TimerText = timer;
    auto* ticking = timer->gameObject()->AddComponent<engine::AudioSource>();
    ticking->clip = GameSounds::TimerTick();
    // The ticking loops but must not begin with the scene; the manager receives the source and
    // decides when it sounds.
    ticking->playOnAwake = false;
    ticking->loop = true;
    hud.timerSound = ticking;

    engine::Button* addTime = W::Button("Add Time Button", canvas, "", kAccent);
    // Centred 200 to the right with a width of 120, the button spans 140 to 260 and clears the
    // timer label, which ends at 130.
    W::PlaceButton(*addTime, {0.5f, 1.0f}, {200.0f, -80.0f}, {120.0f, 50.0f});
    W::Icon(addTime->gameObject(), IconSprites::kClock, {0.0f, 0.5f}, {8.0f, 0.0f}, {38.0f, 38.0f});
    engine::TextLabel* more = W::Label("Caption", addTime->gameObject(), "+35 s", 24.0f);
    W::Place(*more->gameObject(), {1.0f, 0.5f}, {-6.0f, 0.0f}, {70.0f, 40.0f});
    more->color = W::TextOn(kAccent);
    // Looks the component up at click time because `Build` is not given one; inactive objects are
    // searched too, and when none is found the click does nothing.
    addTime->onClick.AddListener([] {
        if (auto* resistance = engine::Find::ObjectOfTypeIncludingInactive<game::GlobalResistance>()) {
            resistance->AddMoreTimeInGame();
        }
    });
    addTime->gameObject()->SetActive(false);
    hud.addTimeButton = addTime->gameObject();

    engine::Image* tip = W::Panel("Tip Square", canvas, kPanel);
    // Along the bottom between the thumbs' controls, as subtitles sit: clear of the middle of the view,
    // where the fire and the crosshair are.
    W::Place(*tip->gameObject(), {0.5f, 0.0f}, {0.0f, 24.0f}, {500.0f, 92.0f});
    auto* fade = tip->gameObject()->AddComponent<engine::CanvasGroup>();
    // Invisible through its alpha rather than inactive, so the group can be faded in. It blocks no
    // raycasts, which leaves the view under it draggable even while a tip shows.
    fade->alpha = 0.0f;
    fade->blocksRaycasts = false;
    hud.tipSquare = fade;
    engine::TextLabel* tipText = W::Label("Tip Text", tip->gameObject(), "", 18.0f);
    W::Place(*tipText->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {476.0f, 84.0f});
    hud.tipTMP = tipText;
}

// Needs the finished pause menu, because the settings button's listener keeps a handle to it.
void BuildTopRight(SceneObject* canvas, game::UIManager& hud, SceneObject* pauseMenu, Hints& hints) {
    engine::Image* frame = W::Panel("MiniMap", canvas, kPanel);
    W::Place(*frame->gameObject(), {1.0f, 1.0f}, {-20.0f, -20.0f}, {230.0f, 230.0f});
    SceneObject* map = W::Node("MiniMapCircle", frame->gameObject());
    // The map of 216 inside the frame of 230 leaves a rim of 7 on every side.
    W::Place(*map, {0.5f, 0.5f}, {0.0f, 0.0f}, {216.0f, 216.0f});
    auto* minimapView = map->AddComponent<minimap::Minimap>();
    minimapView->raycastTarget = false;
    // Switches the map between the firefighter and the truck he drives.
    map->AddComponent<game::ControlMinimapPointers>();
    hud.miniMap = frame->gameObject();
    hud.mpp = minimapView;

    // With the map shown the button sits to its left; without it, in the corner.
    SceneObject* beside = W::Node("Settings Position", canvas);
    // The offset of 266 is the frame's margin of 20 plus its width of 230 plus a gap of 16. This
    // node and the next draw nothing and only mark the two places.
    W::Place(*beside, {1.0f, 1.0f}, {-266.0f, -20.0f}, {70.0f, 70.0f});
    SceneObject* corner = W::Node("Settings Original Position", canvas);
    W::Place(*corner, {1.0f, 1.0f}, {-20.0f, -20.0f}, {70.0f, 70.0f});
    hud.settingsPosition = beside->transform();
    hud.settingsOriginalPosition = corner->transform();
    engine::Button* settings = W::Button("Settings Button", canvas, "", kButton);
    // Repeats the numbers of the position beside the map, so the button starts there; change both
    // together.
    W::Place(*settings->gameObject(), {1.0f, 1.0f}, {-266.0f, -20.0f}, {70.0f, 70.0f});
    settings->GetComponent<engine::Image>()->sprite = IconSprites::Of(IconSprites::kRoundButton);
    W::Icon(settings->gameObject(), IconSprites::kPause, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    KeyHint(settings->gameObject(), "Esc", hints);
    hud.settingsButton = settings->gameObject();
    engine::Ref<game::UIManager> manager = &hud;
    engine::Ref<SceneObject> menu = pauseMenu;
    // Opening uses the same toggle as closing, so the menu's own buttons call it again to undo the
    // pause.
    settings->onClick.AddListener([manager, menu] { manager->EnableDisableSettings(menu); });
}

void BuildTopBar(SceneObject* canvas, game::UIManager& hud) {
    engine::Image* bar = W::Panel("Top Bar", canvas, kPanel);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*bar->gameObject());
    // The bar is anchored to a share of the screen: 0.35 to 0.65 of a 1280-wide canvas is 384
    // units. The zero in `sizeDelta` adds nothing to that width, while 28 is the full height
    // because both vertical anchors are equal.
    rect.anchorMin = {0.35f, 1.0f};
    rect.anchorMax = {0.65f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 28.0f};
    rect.SetAnchoredPosition({0.0f, 0.0f});
    W::Caption(bar->gameObject(), "FIRE DEPARTMENT", 18.0f)->color = kAccentText;
    hud.topBar = bar->gameObject();
}

void Survival(SceneObject* canvas, Hud& built) {
    // These arrays run in parallel: index 0 is health and index 1 oxygen, and the assignments at
    // the end of the loop rely on the same order.
    const char* names[] = {"Health", "Oxygen"};
    const Color colors[] = {kHealth, kOxygen};
    const char* icons[] = {IconSprites::kHeart, IconSprites::kOxygen};
    for (int i = 0; i < 2; ++i) {
        engine::Image* panel = W::Panel(std::string(names[i]) + " Group", canvas, kPanel);
        // The rows start 230 and 270 below the top edge. The mission panel ends at 210, and rows
        // of 32 set 40 apart leave a gap of 8.
        W::Place(*panel->gameObject(), {0.0f, 1.0f}, {20.0f, -230.0f - 40.0f * static_cast<float>(i)},
                 {280.0f, 32.0f});
        auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
        group->blocksRaycasts = false;
        W::Icon(panel->gameObject(), icons[i], {0.0f, 0.5f}, {4.0f, 0.0f}, {28.0f, 28.0f});
        engine::Image* track = W::Panel("Track", panel->gameObject(), {1.0f, 1.0f, 1.0f, 0.15f});
        // The track spans 38 to 200 of the 280 units, just short of the percentage, which begins
        // at 202.
        W::Place(*track->gameObject(), {0.0f, 0.5f}, {38.0f, 0.0f}, {162.0f, 16.0f});
        engine::Image* fill = W::Fill("Fill", track->gameObject(), colors[i]);
        engine::TextLabel* percent = W::Label("Percent", panel->gameObject(), "100%", 20.0f, Align::Right);
        W::Place(*percent->gameObject(), {1.0f, 0.5f}, {-8.0f, 0.0f}, {70.0f, 28.0f});
        (i == 0 ? built.healthGroup : built.oxygenGroup) = group;
        (i == 0 ? built.healthIndicator : built.oxygenIndicator) = fill;
        (i == 0 ? built.healthPercent : built.oxygenPercent) = percent;
    }
}

// Builds the on-foot buttons first, then fills the driving group, because the pedals and the siren
// icon are connected to the truck button.
SceneObject* BuildControls(SceneObject* canvas, game::UIManager& hud, Hud& built, Hints& hints) {
    engine::Image* crosshair = W::Panel("Crosshair", canvas, {1.0f, 1.0f, 1.0f, 0.85f});
    W::Place(*crosshair->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {14.0f, 14.0f});
    // Starts hidden, like the water, hose and truck buttons below; the manager holds the handles
    // with which they can be shown.
    crosshair->gameObject()->SetActive(false);
    hud.crosshair = crosshair->gameObject();

    // Left thumb: the stick.
    built.joystick = W::Joystick(canvas, {60.0f, 60.0f});

    // The in-truck group lies under the on-foot buttons: its pedals take the places of the hose and
    // water buttons, which are never shown while he drives.
    SceneObject* carCanvas = W::Node("Car Canvas", canvas);
    // The group fills the canvas, so the corner offsets of its children mean the same as those of
    // the on-foot buttons.
    W::Stretch(*carCanvas);
    hud.carCanvas = carCanvas;

    // Right thumb: the truck buttons, offsets of their bottom-right corners from the screen's.
    hud.waterImage = TruckButton("Water Button", canvas, Interaction::Water_Shoot, "WATER",
                                 IconSprites::kWater, {-30.0f, 30.0f}, 150.0f);
    hud.waterImage->SetActive(false);
    hud.hoseImage = TruckButton("Hose Button", canvas, Interaction::Grab_Firehose, "HOSE", IconSprites::kHose,
                                {-200.0f, 30.0f}, 110.0f);
    hud.hoseImage->SetActive(false);
    hud.carImage = TruckButton("Car Button", canvas, Interaction::EnterExit_Car, "TRUCK", IconSprites::kTruck,
                               {-40.0f, 200.0f}, 110.0f);
    hud.carImage->SetActive(false);
    KeyHint(hud.waterImage.Get(), "Space", hints);
    KeyHint(hud.hoseImage.Get(), "G", hints);
    KeyHint(hud.carImage.Get(), "F", hints);

    // Siren and lights are children of the driving group, so they need no hiding of their own and
    // follow its state.
    hud.sirenImage = TruckButton("Siren Button", carCanvas, Interaction::Siren, "SIREN", IconSprites::kSiren,
                                 {-200.0f, 180.0f}, 100.0f);
    hud.flasherImage = TruckButton("Flasher Button", carCanvas, Interaction::Flashers, "LIGHTS",
                                   IconSprites::kFlashers, {-330.0f, 30.0f}, 100.0f);
    KeyHint(hud.sirenImage.Get(), "H", hints);
    KeyHint(hud.flasherImage.Get(), "L", hints);
    auto* carButton = hud.carImage->GetComponent<game::CarInteraction>();
    // The truck button gets the siren's image as well, so its component can change that icon
    // without a search.
    carButton->sirenIcon = hud.sirenImage->GetComponent<engine::Image>();
    BuildPedals(carCanvas, hud.carImage.Get(), built, hints);
    // Switched off only after its children are in place, and the whole set then appears together
    // when the group is switched on.
    carCanvas->SetActive(false);
    hud.carDistance = 3.0f;
    hud.hoseDistance = 2.0f;

    engine::Button* station = W::Button("Fire House Button", canvas, "", Color::White());
    // In the column of the lights button, which covers 30 to 130 from the bottom, so starting at
    // 170 leaves 40 between them. The siren ends 300 from the right edge, 30 short of this button.
    W::Place(*station->gameObject(), {1.0f, 0.0f}, {-330.0f, 170.0f}, {100.0f, 100.0f});
    station->GetComponent<engine::Image>()->sprite = IconSprites::Of(IconSprites::kRoundButton);
    W::Icon(station->gameObject(), IconSprites::kStation, {0.5f, 1.0f}, {0.0f, -14.0f}, {50.0f, 50.0f});
    engine::TextLabel* stationCaption = W::Label("Caption", station->gameObject(), "STATION", 15.0f);
    W::Place(*stationCaption->gameObject(), {0.5f, 0.0f}, {0.0f, 14.0f}, {80.0f, 20.0f});
    stationCaption->color = Palette::kNavy;
    // The station button is a child of the canvas, not of the driving group, so showing it is
    // independent of driving. No click is connected here; the handle in `Hud` lets other code do
    // that.
    station->gameObject()->SetActive(false);
    built.fireHouseButton = station;
    return carCanvas;
}

/// The graphics choices of the pause menu, on a page of their own that takes the place of its buttons.
SceneObject* PauseSettings(SceneObject* menu, game::UIManager& hud) {
    engine::Image* page = W::Panel("Pause Settings", menu, W::kPanel, true);
    W::Place(*page->gameObject(), {0.5f, 0.5f}, {0.0f, -30.0f}, {600.0f, 330.0f});
    SceneObject* root = page->gameObject();
    // Attached to the menu rather than to this page, so switching the page off does not deactivate
    // the component.
    auto* graphics = menu->AddComponent<game::GraphicsTab>();
    graphics->background = W::ChoiceSprite(W::ChoiceLook::Idle);
    graphics->activeBackground = W::ChoiceSprite(W::ChoiceLook::Chosen);
    const char* qualities[] = {"LOW", "MEDIUM", "HIGH"};
    const char* rates[] = {"30 FPS", "60 FPS", "120 FPS"};
    engine::Ref<game::GraphicsTab> tab = graphics;
    for (int i = 0; i < 3; ++i) {
        // Gives -180, 0 and 180; buttons of 160 then stand 20 apart, for the quality row and the
        // rate row alike.
        const float x = -180.0f + 180.0f * static_cast<float>(i);
        engine::Button* quality = W::ChoiceButton(std::string("Quality ") + qualities[i], root, qualities[i]);
        W::Place(*quality->gameObject(), {0.5f, 1.0f}, {x, -30.0f}, {160.0f, 56.0f});
        // The index is captured by value and is the button's place in its row, so LOW passes 0 and
        // HIGH passes 2. The buttons are added to the lists below in the same order, which keeps
        // list position and index equal.
        quality->onClick.AddListener([tab, i] { tab->QualityChange(i); });
        graphics->qualitySettings.emplace_back(quality);
        engine::Button* rate = W::ChoiceButton(std::string("FPS ") + rates[i], root, rates[i]);
        W::Place(*rate->gameObject(), {0.5f, 1.0f}, {x, -110.0f}, {160.0f, 56.0f});
        rate->onClick.AddListener([tab, i] { tab->FPSChange(i); });
        graphics->fpsSettings.emplace_back(rate);
    }
    hud.graphics = graphics;
    root->SetActive(false);
    // The page is returned without a way back, as its BACK button needs the menu's buttons, which
    // the caller builds.
    return root;
}

// Creates the menu and its settings page, connects the buttons and returns the menu hidden, for
// the settings button to open.
SceneObject* BuildPauseMenu(SceneObject* canvas, game::UIManager& hud) {
    engine::Image* dim = W::Panel("Settings Menu", canvas, kDim, true);
    W::Stretch(*dim->gameObject());
    SceneObject* menu = dim->gameObject();
    // Below the timer, which stays at the top of the screen.
    engine::TextLabel* title = W::Label("Title", menu, "PAUSED", 56.0f);
    W::Place(*title->gameObject(), {0.5f, 0.5f}, {0.0f, 175.0f}, {500.0f, 76.0f});
    SceneObject* settings = PauseSettings(menu, hud);

    engine::Ref<game::UIManager> manager = &hud;
    engine::Ref<SceneObject> held = menu;
    // The four buttons stand at 80, 0, -80 and -160, so a height of 64 leaves 16 between them.
    const Vector2 size{340.0f, 64.0f};
    engine::Button* resume = W::Button("Resume Button", menu, "RESUME", kAccent);
    W::PlaceButton(*resume, {0.5f, 0.5f}, {0.0f, 80.0f}, size);
    resume->onClick.AddListener([manager, held] { manager->EnableDisableSettings(held); });
    engine::Button* restart = W::Button("Restart Button", menu, "RESTART MISSION", kButton);
    W::PlaceButton(*restart, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    // The clock and the sound come back before the scene goes, as for leaving.
    restart->onClick.AddListener([manager, held] {
        manager->EnableDisableSettings(held);
        manager->RestartMission();
    });
    engine::Button* options = W::Button("Options Button", menu, "SETTINGS", kButton);
    W::PlaceButton(*options, {0.5f, 0.5f}, {0.0f, -80.0f}, size);
    engine::Button* leave = W::Button("Return Button", menu, "MAIN MENU", kButton);
    W::PlaceButton(*leave, {0.5f, 0.5f}, {0.0f, -160.0f}, size);
    leave->onClick.AddListener([manager, held] {
        manager->EnableDisableSettings(held);
        manager->ReturnToMain();
    });

    // The settings page and the menu's buttons take turns; BACK on the page brings the buttons back.
    const std::vector<engine::Ref<SceneObject>> column = {resume->gameObject(), restart->gameObject(),
                                                          options->gameObject(), leave->gameObject()};
    const engine::Ref<SceneObject> page = settings;
    // The closure keeps copies of the handles because the listeners outlive this function. Page
    // and buttons are set to opposite states in one call, so they cannot both be shown by it.
    const auto show = [column, page](bool settingsShown) {
        page->SetActive(settingsShown);
        for (const auto& button : column) {
            button->SetActive(!settingsShown);
        }
    };
    engine::Button* back = W::Button("Back Button", settings, "BACK", kAccent);
    W::PlaceButton(*back, {0.5f, 0.0f}, {0.0f, 24.0f}, {240.0f, 64.0f});
    // Goes back one level only: the menu stays open and the game stays paused.
    back->onClick.AddListener([show] { show(false); });
    options->onClick.AddListener([show] { show(true); });
    W::Navigable(*settings, back, back);
    // Each time the menu opens it shows its buttons.
    resume->onClick.AddListener([show] { show(false); });
    // RESUME is the first choice and also what B presses, so backing out of the menu resumes the
    // mission.
    W::Navigable(*menu, resume, resume);
    menu->SetActive(false);
    return menu;
}

void BuildQuestList(SceneObject* canvas, game::UIManager& hud) {
    engine::Image* list = W::Panel("Quest List", canvas, kPanel, true);
    W::Place(*list->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 380.0f});
    W::Caption(W::Node("Header", list->gameObject()), "MISSIONS", 30.0f);
    SceneObject* items = W::Node("Items", list->gameObject());
    W::Place(*items, {0.5f, 1.0f}, {0.0f, -50.0f}, {440.0f, 320.0f});
    hud.questList = list->gameObject();
    hud.questListParent = items->transform();
    // The manager gets a template name, not an object; the same name is registered below and the
    // two must stay equal.
    hud.questItem = HudBuilder::kQuestItemTemplate;
    // Its rows are plain labels today, so the list takes the focus only once they carry buttons; it
    // closes as the player walks away, so B has nothing to press.
    W::Navigable(*list->gameObject(), nullptr, nullptr);
    list->gameObject()->SetActive(false);
    engine::TemplateRegistry::Get().Register(HudBuilder::kQuestItemTemplate, [] {
        engine::Image* row = W::Panel("Quest Item", nullptr, kButton, true);
        // The row width of 440 equals that of the "Items" node, so a row fills the list from side
        // to side.
        engine::RectTransform::Ensure(*row->gameObject()).sizeDelta = {440.0f, 56.0f};
        row->sprite = IconSprites::ButtonFor({440.0f, 56.0f});
        W::Caption(row->gameObject(), "MISSION", 22.0f);
        // The row is returned without a parent, so whoever asks for one has to place it in the
        // list. The factory captures nothing and does not depend on this HUD.
        return row->gameObject();
    });
}

void BuildResultScreens(SceneObject* canvas, Hud& built) {
    SceneObject* holder = W::Node("Result Screens", canvas);
    W::Stretch(*holder);
    // The script sits on a holder that stays active, while the two screens under it are switched
    // on and off.
    auto* results = holder->AddComponent<game::UIWinScript>();
    built.results = results;
    engine::Ref<game::UIWinScript> screens = results;

    engine::Image* win = W::Panel("Win UI", holder, kShade, true);
    W::Stretch(*win->gameObject());
    // Titles sit below the timer, which stays at the top of the screen.
    W::Place(*W::Label("Title", win->gameObject(), "MISSION COMPLETE", 56.0f)->gameObject(), {0.5f, 0.5f},
             {0.0f, 175.0f}, {700.0f, 76.0f});
    const char* captions[] = {"MONEY", "REPUTATION", "EXPERIENCE"};
    const char* icons[] = {IconSprites::kGoldCoin, IconSprites::kStar, IconSprites::kStar};
    // Pointers to the script's fields, in the order of the captions, so the loop can store each
    // label in its own field; a new order must be applied to all three arrays.
    engine::Ref<engine::TextLabel>* figures[] = {&results->moneyReword, &results->reputatuinReward,
                                                 &results->expReward};
    for (int i = 0; i < 3; ++i) {
        // Columns at -220, 0 and 220 with boxes of 200 leave 20 between the figures.
        const float x = -220.0f + 220.0f * static_cast<float>(i);
        W::Place(*W::Label(captions[i], win->gameObject(), captions[i], 22.0f)->gameObject(), {0.5f, 0.5f},
                 {x, 60.0f}, {200.0f, 30.0f});
        engine::TextLabel* figure =
            W::Label(std::string(captions[i]) + " Reward", win->gameObject(), "0", 44.0f);
        W::Place(*figure->gameObject(), {0.5f, 0.5f}, {x, 10.0f}, {200.0f, 60.0f});
        figure->color = kAccent;
        *figures[i] = figure;
        W::Icon(win->gameObject(), icons[i], {0.5f, 0.5f}, {x, 108.0f}, {56.0f, 56.0f});
    }
    engine::Button* doubled = W::Button("Double Reward", win->gameObject(), "CLAIM", kAccent);
    W::PlaceButton(*doubled, {0.5f, 0.5f}, {0.0f, -85.0f}, {340.0f, 70.0f});
    // Relies on the caption being the button's first child; an icon placed ahead of it would make
    // this lookup miss the label.
    results->claimText =
        doubled->gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextLabel>();
    results->doubleReward = doubled->gameObject();
    doubled->onClick.AddListener([screens] { screens->OnPressDoubleReward(); });
    engine::Button* back = W::Button("Return Button", win->gameObject(), "CONTINUE", kButton);
    W::PlaceButton(*back, {0.5f, 0.5f}, {0.0f, -170.0f}, {340.0f, 70.0f});
    // The same return call serves the failure screen's MAIN MENU button.
    back->onClick.AddListener([screens] { screens->OnPressReturnButton(); });
    // The claim button has the focus first, while B leads to CONTINUE.
    W::Navigable(*win->gameObject(), doubled, back);
    win->gameObject()->SetActive(false);
    results->WinUI = win->gameObject();

    engine::Image* fail = W::Panel("Fail UI", holder, kShade, true);
    W::Stretch(*fail->gameObject());
    W::Place(*W::Label("Title", fail->gameObject(), "MISSION FAILED", 56.0f)->gameObject(), {0.5f, 0.5f},
             {0.0f, 175.0f}, {700.0f, 76.0f});
    // The second chances share the middle of the screen: one is offered at a time.
    auto offer = [&](const std::string& name, const std::string& text, const char* icon,
                     engine::Ref<engine::TextLabel>& countdown) {
        // Both offers get the same place and size, so only one may be shown at a time. The label
        // for the remaining seconds goes out through `countdown`, straight into the `Hud` field
        // the caller passes.
        engine::Button* button = W::Button(name, fail->gameObject(), text, kAccent);
        W::PlaceButton(*button, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 90.0f});
        W::Icon(button->gameObject(), icon, {0.0f, 0.5f}, {14.0f, 0.0f}, {56.0f, 56.0f});
        engine::Image* ring = W::Panel("Ring", button->gameObject(), {1.0f, 1.0f, 1.0f, 0.9f});
        ring->sprite = IconSprites::Of(IconSprites::kCountdownRing);
        W::Place(*ring->gameObject(), {1.0f, 0.5f}, {-10.0f, 0.0f}, {60.0f, 60.0f});
        // Filled radially, so the ring can be drawn as a shrinking arc by lowering its fill
        // amount.
        ring->type = engine::Image::Type::Filled;
        ring->fillMethod = engine::Image::FillMethod::Radial360;
        // The "10" is only a starting text; the label's handle is passed on so that the number can
        // be replaced.
        engine::TextLabel* seconds = W::Caption(ring->gameObject(), "10", 24.0f);
        seconds->color = W::kInk;
        countdown = seconds;
        return button;
    };
    built.respawnButton =
        offer("Respawn Button", "RESPAWN", IconSprites::kHeart, built.secondsLeftToRespawnButtonText);
    built.moreTimeButton =
        offer("More Time Button", "+60 s", IconSprites::kClock, built.secondsLeftToAddTimeButtonText);
    // Finds the component on each press, like the timer's button, since `WireSurvival` connects
    // the HUD to it only after this code has run.
    built.respawnButton->onClick.AddListener([] {
        if (auto* resistance = engine::Find::ObjectOfTypeIncludingInactive<game::GlobalResistance>()) {
            resistance->RespawnPlayerAD();
        }
    });
    built.moreTimeButton->onClick.AddListener([] {
        if (auto* resistance = engine::Find::ObjectOfTypeIncludingInactive<game::GlobalResistance>()) {
            resistance->AddMoreTimeAd();
        }
    });
    engine::Button* lobby = W::Button("To Lobby Button", fail->gameObject(), "MAIN MENU", kButton);
    W::PlaceButton(*lobby, {0.5f, 0.5f}, {0.0f, -150.0f}, {340.0f, 70.0f});
    lobby->onClick.AddListener([screens] { screens->OnPressReturnButton(); });
    // Kept in `Hud` because the survival code receives this button together with the two offers.
    built.toLobbyButton = lobby;
    // No way out on B: a stray press would throw away the second chances on offer.
    W::Navigable(*fail->gameObject(), built.respawnButton.Get(), nullptr);
    fail->gameObject()->SetActive(false);
    results->FailUI = fail->gameObject();
}

} // namespace

// Returns a set of handles; the scene objects themselves are already created when it returns.
Hud HudBuilder::Build() {
    Hud built;
    // The sprites are registered before the first widget asks for one by name.
    IconSprites::Register(engine::SpriteLibrary::Get());
    PedalIcons::Register(engine::SpriteLibrary::Get());
    SceneObject* root = SceneObject::Create("HUD");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Sizes and offsets throughout the HUD are in units of this 1280 by 720 layout, not in screen
    // pixels.
    canvas->referenceResolution = {1280.0f, 720.0f};
    root->AddComponent<CanvasScreenFit>();
    built.canvas = canvas;

    // First child, so everything laid over it takes a touch before the camera does.
    engine::Image* look = W::Panel("Camera Control", root, Color::Clear(), true);
    W::Stretch(*look->gameObject());
    look->gameObject()->SetTag("CameraControl");
    built.cameraTouchArea = look->gameObject();

    auto* hud = root->AddComponent<game::UIManager>();
    built.manager = hud;
    BuildSiteMarker(root, built);
    BuildTopBar(root, *hud);
    BuildMissionPanel(root, *hud);
    // Joins two helpers' results, so it has to follow both the marker and the mission panel. The
    // marker can then write the same distance into the panel.
    built.siteMarker->panelDistance = hud->questDistance;
    BuildTimer(root, *hud);
    Survival(root, built);
    // Filled by the controls and the top-right group, so both must run before the list is moved
    // into the component below.
    Hints hints;
    BuildControls(root, *hud, built, hints);
    BuildQuestList(root, *hud);
    // Built before the top-right group, which needs it for the settings button.
    SceneObject* pauseMenu = BuildPauseMenu(root, *hud);
    BuildTopRight(root, *hud, pauseMenu, hints);
    auto* keyHints = root->AddComponent<KeyHints>();
    keyHints->hints = std::move(hints);
    built.keyHints = keyHints;
    // The pause menu covers the settings button it was opened with, and the result screens cover all.
    pauseMenu->transform()->SetAsLastSibling();
    // Comes after the pause menu has been moved to the end, so the holder becomes the last child
    // and lies over it.
    BuildResultScreens(root, built);
    return built;
}

void HudBuilder::AddKeyHint(const Hud& hud, SceneObject& button, const std::string& key) {
    Hints added;
    KeyHint(&button, key, added);
    // The badge exists either way; with no component to join, it simply stays outside the common
    // set. After `Build` this is the way to add to that set, as the original list has been moved.
    if (hud.keyHints) {
        hud.keyHints->hints.insert(hud.keyHints->hints.end(), added.begin(), added.end());
    }
}

// Copies handles only and creates nothing, so it needs a `Hud` that `Build` has filled. The bars,
// groups, buttons and countdown labels then have a second user beside the HUD, and a field added
// to one side must be connected here by hand.
void HudBuilder::WireSurvival(const Hud& hud, game::GlobalResistance& resistance) {
    resistance.healthIndicator = hud.healthIndicator;
    resistance.oxygenIndicator = hud.oxygenIndicator;
    resistance.healthPercent = hud.healthPercent;
    resistance.oxygenPercent = hud.oxygenPercent;
    resistance.healthGroup = hud.healthGroup;
    resistance.oxygenGroup = hud.oxygenGroup;
    resistance.respawnButton = hud.respawnButton;
    resistance.moreTimeButton = hud.moreTimeButton;
    resistance.toLobbyButton = hud.toLobbyButton;
    resistance.secondsLeftToRespawnButtonText = hud.secondsLeftToRespawnButtonText;
    resistance.secondsLeftToAddTimeButtonText = hud.secondsLeftToAddTimeButtonText;
}

} // namespace content
