/*
 * Builds the menu's canvases and panels and wires their buttons to one MainMenu component. Build
 * creates that component on a switched-off object, lets each helper make a view and store its
 * controls in the menu and in MainMenuSceneParts, and leaves waking it to the caller. Later
 * helpers read what earlier ones stored: the profile bar needs the settings and profile panels,
 * and the mission map needs the lobby's map button. The canvases are stacked by number, with the
 * title and lobby at 0, the profile bar at 1 and the popups at 2. Button listeners capture Refs by
 * value, since they run long after these functions return.
 */
#include "content/menu/MenuPanelsBuilder.h"

#include "game/firefighter/LimitCameraRotation.h"
#include "game/ui/SettingToggle.h"

#include "content/art/IconSprites.h"
#include "content/menu/CityMapPicture.h"
#include "content/menu/FadeCurtain.h"
#include "content/menu/MainMenuScene.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/PopupShade.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/app/QualitySettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/ArrowAnim.h"
#include "game/effects/FPSDisplay.h"
#include "game/firefighter/Joystick.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/progression/TabButton.h"
#include "game/services/PulsingGetFreeCoins.h"
#include "game/services/RateUsMenu.h"
#include "game/ui/QuestUIItem.h"
#include "game/ui/TipAnimation.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using W = MenuWidgets;

// Joins the registered arrow template to menu.arrowTemplate; both take this constant, so the names
// can't drift apart.
constexpr const char* kArrowTemplate = "Mission Arrow";
/// Middle of the arrow's bob, canvas units from its holder along both axes.
constexpr float kArrowBobMid = 75.0f;
// Sets the number of colours, sprites and buttons in the profile panel. The row there is centred
// for four buttons, so a change also needs a new starting offset.
constexpr int kAvatarCount = 4;
/// The mission map's panel, the gap kept inside its edges and between its parts, and the heights of
/// the right column's parts under its header row (the hint and the map's close button).
constexpr Vector2 kMapPanel{1040.0f, 560.0f};
// Used on all four sides of the panel. It also sets the plan's side: 560 less two insets gives a
// square of 520.
constexpr float kMapInset = 20.0f;
constexpr float kMapGap = 10.0f;
// The card's rows and buttons are placed by hand to fit this height: the last row ends 212 below
// the top, and the buttons start 12 above the bottom.
constexpr float kInfoCardHeight = 296.0f;
// Fits the title and four entry lines: the last line starts 112 below the top and is 24 high, so
// it ends at 136.
constexpr float kLegendHeight = 140.0f;
/// The header row of the map's right column: the hint and the map's close button.
constexpr float kThumbRow = MenuWidgets::kThumb;
constexpr engine::Color kCaptionColor{0.72f, 0.76f, 0.8f, 1.0f};

/// A centred popup panel with a title and a close button that closes it through the menu; B closes it
/// too, and the close button has the focus when it opens until the caller names a better one.
SceneObject* Popup(SceneObject* canvas, const std::string& name, const std::string& title, Vector2 size,
                   const Ref<game::MainMenu>& menu) {
    // Everything is built while the panel is active and the panel is switched off at the end, so
    // it stays hidden until the menu opens it. The caller stores the returned object in the menu
    // field that the opening button uses.
    engine::Image* panel = W::Panel(name, canvas, W::kPanel, true);
    W::Place(*panel->gameObject(), {0.5f, 0.5f}, {0.0f, -20.0f}, size);
    engine::TextLabel* heading = W::Label("Title", panel->gameObject(), title, 36.0f);
    // Taking 160 off the width leaves 80 on each side of the centred title, which keeps long
    // titles clear of the close button in the corner.
    W::Place(*heading->gameObject(), {0.5f, 1.0f}, {0.0f, -10.0f}, {size.x - 160.0f, 50.0f});
    heading->color = W::kAccent;
    engine::Button* close = W::CloseButton("Close Button", panel->gameObject());
    W::Place(*close->gameObject(), {1.0f, 1.0f}, {-8.0f, -8.0f}, {W::kThumb, W::kThumb});
    const Ref<SceneObject> held = panel->gameObject();
    // The close button makes the same EnableMenu call, with the same panel, as the button that
    // opens it, so one menu method handles both directions.
    close->onClick.AddListener([menu, held] { menu->EnableMenu(held); });
    // The first button named gets the focus on opening and the second is what B presses. The
    // settings and profile panels later replace the first and keep the second.
    W::Navigable(*panel->gameObject(), close, close);
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

// Builds the title canvas and completes the garage camera. It reads parts.garageCamera and
// parts.movement, so the garage must be built first.
void TitleView(MainMenuSceneParts& parts, game::MainMenu& menu) {
    engine::Canvas* canvas = W::Canvas("Main Menu Canvas", 0);
    SceneObject* root = canvas->gameObject();
    // A plate behind the title, so it reads over the brightest spot the camera glides past.
    engine::Image* plate = W::Panel("Title Plate", root, W::kPanel);
    W::Place(*plate->gameObject(), {0.5f, 1.0f}, {0.0f, -88.0f}, {940.0f, 160.0f});
    plate->sprite = IconSprites::ButtonFor({940.0f, 160.0f});
    engine::TextLabel* title = W::Label("Game Title", root, "FIRE RESCUE", 84.0f);
    W::Place(*title->gameObject(), {0.5f, 1.0f}, {0.0f, -92.0f}, {900.0f, 106.0f});
    title->color = W::kAccent;
    engine::TextLabel* subtitle = W::Label("Subtitle", root, "City Firefighter", 34.0f);
    W::Place(*subtitle->gameObject(), {0.5f, 1.0f}, {0.0f, -192.0f}, {700.0f, 50.0f});

    engine::Button* start = W::Button("Start Button", root, "PLAY", W::kAccent);
    W::PlaceButton(*start, {0.5f, 0.0f}, {0.0f, 190.0f}, {360.0f, 100.0f});
    W::Icon(start->gameObject(), IconSprites::kPlay, {0.0f, 0.5f}, {24.0f, 0.0f}, {60.0f, 60.0f});
    // `parts` belongs to the caller, so the listeners keep their own Refs to the menu and the
    // movement instead of a reference to it.
    const Ref<game::MainMenu> self = &menu;
    const Ref<game::MovementInput> movement = parts.movement;
    // The movement was created switched off by the garage builder; this is where it is switched
    // on, after StartGame has begun the change of view.
    start->onClick.AddListener([self, movement] {
        self->StartGame();
        movement->SetEnabled(true);
    });
    parts.startButton = start;

    engine::Button* coins = W::Button("Get Free Coins", root, "GET FREE COINS", W::kGold);
    // The width comes from the pulsing component's own minimum, so the button starts at a size
    // that component accepts.
    W::PlaceButton(*coins, {0.5f, 0.0f}, {0.0f, 50.0f}, {game::PulsingGetFreeCoins::kMinWidth, 100.0f});
    W::Icon(coins->gameObject(), IconSprites::kGoldCoin, {0.0f, 0.5f}, {18.0f, 0.0f}, {60.0f, 60.0f});
    // The caption is child 0 because W::Button makes it before the coin icon is added. Dark text
    // is set here because the button's face is gold.
    coins->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextLabel>()->color =
        engine::Color::Black();
    coins->gameObject()->AddComponent<game::PulsingGetFreeCoins>();
    coins->onClick.AddListener([self] { self->GetFreeCoins(); });
    parts.freeCoinsButton = coins;

    // The curtain the title camera fades through when it changes paths.
    engine::Image* curtain = W::Panel("Fade Screen", root, engine::Color::Black());
    W::Stretch(*curtain->gameObject());
    // Starts fully clear. As the last thing added to this canvas, the curtain lies over the title,
    // the buttons and the plate, and FadeCurtain changes its darkness from here.
    curtain->color.a = 0.0f;
    auto controller = std::make_shared<engine::AnimatorController>();
    // The controller has a single state and no transitions; it exists to carry the Bool flag.
    // GarageCamera sets the flag, and FadeCurtain reads it and darkens the image.
    controller->parameters = {
        {game::GarageCamera::kFadeParameter, engine::AnimatorControllerParameterType::Bool, 0}};
    controller->layers = {{"Base", 1, {{"Clear"}}, "Clear", {}}};
    auto* fade = curtain->gameObject()->AddComponent<engine::Animator>();
    fade->SetRuntimeAnimatorController(controller);
    // The curtain and the controller take the flag's name from the same constant. With different
    // names the curtain would watch a flag that the controller doesn't have.
    curtain->gameObject()->AddComponent<FadeCurtain>()->parameter = game::GarageCamera::kFadeParameter;
    parts.garageCamera->fadeAnimator = fade;
    parts.garageCamera->fadeScreen = curtain;

    // The title view has nothing to go back to, so no button is given for B.
    W::Navigable(*root, start, nullptr);
    // The title canvas serves as both the main menu canvas and the start menu. Build later uses
    // mainMenuCanvas to link the profile bar into this view's navigation.
    menu.mainMenuCanvas = root;
    menu.startMenu = root;
    // The dolly sits on the same object as GarageCamera, so it is looked up there instead of being
    // carried separately in `parts`.
    menu.dollyCam = parts.garageCamera->GetComponent<camera_rig::DollyCamera>();
}

/// The bar drawn over the title and garage views; returns its canvas's object, whose buttons join
/// those views' navigation.
SceneObject* ProfileBar(MainMenuSceneParts& parts, game::MainMenu& menu) {
    // Order 1 puts the bar over the title and lobby canvases at 0 and under the popups at 2.
    engine::Canvas* canvas = W::Canvas("Profile Bar Canvas", 1);
    SceneObject* root = canvas->gameObject();
    const Ref<game::MainMenu> self = &menu;

    engine::Button* profile = W::Button("Profile Button", root, "", W::kPanel);
    W::Place(*profile->gameObject(), {0.0f, 1.0f}, {12.0f, -8.0f}, {360.0f, 70.0f});
    SceneObject* face = profile->gameObject();
    engine::Image* avatar = W::Panel("Avatar", face, engine::Color::White());
    W::Place(*avatar->gameObject(), {0.0f, 0.5f}, {6.0f, 0.0f}, {58.0f, 58.0f});
    avatar->preserveAspect = true;
    // Set by ProfilePanel to the first avatar, so the bar has a picture before any profile is
    // loaded.
    avatar->sprite = menu.lastAvatar;
    engine::TextLabel* nickname = W::Label("Nickname", face, "", 22.0f, W::Align::Left);
    W::Place(*nickname->gameObject(), {0.0f, 1.0f}, {72.0f, -4.0f}, {200.0f, 30.0f});
    engine::TextLabel* level = W::Label("Level", face, "1", 28.0f);
    W::Place(*level->gameObject(), {1.0f, 0.5f}, {-6.0f, 0.0f}, {60.0f, 58.0f});
    level->color = W::kGold;
    // The bar's range is one level's worth of progress, from 0 to the menu's lvlOffset, and it is
    // built without a handle to drag.
    engine::Slider* bar =
        W::Bar("Level Bar", face, 0.0f, static_cast<float>(menu.lvlOffset), W::kGold, false);
    W::Place(*bar->gameObject(), {0.0f, 0.0f}, {72.0f, 10.0f}, {210.0f, 12.0f});
    menu.profileAvatar = avatar;
    menu.nicknameTMP = nickname;
    menu.levelTMP = level;
    menu.levelBar = bar;
    parts.profileButton = profile;
    // The Ref is copied at this moment, so the panel has to exist already. Building the bar before
    // ProfilePanel would leave the button with an empty Ref.
    const Ref<SceneObject> profilePanel = menu.profileMenu;
    profile->onClick.AddListener([self, profilePanel] { self->EnableMenu(profilePanel); });

    const char* coinIcons[] = {IconSprites::kGoldCoin, IconSprites::kSilverCoin};
    // Pointers to the menu's own fields, so that one loop can fill goldTMP on its first pass and
    // silverTMP on its second. The icons above keep the same order.
    engine::Ref<engine::TextLabel>* labels[] = {&menu.goldTMP, &menu.silverTMP};
    for (int i = 0; i < 2; ++i) {
        engine::Image* purse = W::Panel(i == 0 ? "Gold Purse" : "Silver Purse", root, W::kPanel);
        // The purses are centred at -100 and 120 and are 200 wide, so they span -200 to 0 and 20
        // to 220, with 20 between them.
        W::Place(*purse->gameObject(), {0.5f, 1.0f}, {-100.0f + 220.0f * static_cast<float>(i), -14.0f},
                 {200.0f, 56.0f});
        W::Icon(purse->gameObject(), coinIcons[i], {0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 40.0f});
        engine::TextLabel* figure = W::Label("Amount", purse->gameObject(), "0", 28.0f, W::Align::Right);
        W::Place(*figure->gameObject(), {1.0f, 0.5f}, {-10.0f, 0.0f}, {140.0f, 44.0f});
        *labels[i] = figure;
    }

    engine::Button* settings = W::Button("Settings Button", root, "SETTINGS", W::kButton);
    W::PlaceButton(*settings, {1.0f, 1.0f}, {-12.0f, -8.0f}, {170.0f, 70.0f});
    const Ref<SceneObject> settingsPanel = menu.settingsMenu;
    settings->onClick.AddListener([self, settingsPanel] { self->EnableMenu(settingsPanel); });
    // The first page opens with its tab marked as chosen; a strip picks nothing by itself.
    const Ref<game::TabGroup> strip = parts.settingsTabs;
    // Runs after the listener that opens the panel. The tests skip it once a tab is selected, so a
    // page chosen earlier is kept on reopening, and they guard front() against empty lists. Page 0
    // was left active by SettingsTabs; it is switched off first so that selecting its tab is what
    // shows it.
    settings->onClick.AddListener([strip] {
        if (strip && !strip->selectedTab && !strip->tabButtons.empty() && !strip->objectsToSwap.empty()) {
            strip->objectsToSwap.front()->SetActive(false);
            strip->OnTabSelected(strip->tabButtons.front());
        }
    });
    parts.settingsButton = settings;
    return root;
}

/// A card of how to play under the profile bar, faded in and out by the button above it.
void HelpCard(SceneObject* roaming) {
    // The animation component sits on this stretched parent and finds its parts by their place in
    // the tree. Adding a child before the card, or before a row's text, would make it fade the
    // wrong object.
    SceneObject* help = W::Node("Help", roaming);
    W::Stretch(*help);
    auto* fade = help->AddComponent<game::TipAnimation>();
    // The fade reads the card as the first child, each row's image and the row's first-child text.
    engine::Image* card = W::Panel("Help Card", help, {W::kPanel.r, W::kPanel.g, W::kPanel.b, 0.0f});
    W::Place(*card->gameObject(), {0.0f, 1.0f}, {12.0f, -170.0f}, {420.0f, 200.0f});
    const char* rows[] = {"Walk: the stick, or W A S D", "Look: drag the view, or the mouse",
                          "Shop: walk to the lockers or the truck", "Play: MISSIONS, then pick a fire"};
    // Rows start 12, 58, 104 and 150 below the card's top and are 40 high. The last ends at 190,
    // inside the 200 high card, so a fifth row needs a taller card.
    for (int i = 0; i < 4; ++i) {
        engine::Image* row = W::Panel("Help Row", card->gameObject(), {1.0f, 1.0f, 1.0f, 0.0f});
        W::Place(*row->gameObject(), {0.5f, 1.0f}, {0.0f, -12.0f - 46.0f * static_cast<float>(i)},
                 {396.0f, 40.0f});
        row->sprite = IconSprites::ButtonFor({396.0f, 40.0f});
        engine::TextLabel* text = W::Caption(row->gameObject(), rows[i], 19.0f);
        // Only the alpha changes, so the text keeps its colour when the fade brings it back. The
        // card and rows are built with alpha 0 for the same reason.
        text->color = {text->color.r, text->color.g, text->color.b, 0.0f};
    }
    // A child of the roaming view and not of Help, so it stays outside the faded tree. It ends 160
    // below the top of the screen, 10 above the card.
    engine::Button* toggle = W::Button("Help Button", roaming, "?", W::kButton);
    W::PlaceButton(*toggle, {0.0f, 1.0f}, {12.0f, -90.0f}, {70.0f, 70.0f});
    const Ref<game::TipAnimation> held = fade;
    toggle->onClick.AddListener([held] { held->OpenOrCloseTip(); });
}

/// The garage view: the camera touch area behind everything, the stick under the left thumb and the
/// map button under the right one.
void LobbyView(MainMenuSceneParts& parts, game::MainMenu& menu) {
    // Shares order 0 with the title canvas, so both lie under the profile bar.
    engine::Canvas* canvas = W::Canvas("Lobby Canvas", 0);
    SceneObject* root = canvas->gameObject();
    // Added first, so the stick and the buttons lie in front of it and a drag that starts on none
    // of them reaches the camera area. The image is fully clear but still takes touches.
    engine::Image* look = W::Panel("Camera Control", root, engine::Color::Clear(), true);
    W::Stretch(*look->gameObject());
    // The tag is how other code finds this area, so it is part of the contract and not a label.
    look->gameObject()->SetTag("CameraControl");

    // The roaming controls have their own parent, so a shop view can replace them while the canvas
    // and its camera area stay in place.
    SceneObject* roaming = W::Node("Player Roaming", root);
    W::Stretch(*roaming);
    W::Joystick(roaming, {50.0f, 50.0f});

    engine::Button* map = W::Button("Map Button", roaming, "MISSIONS", W::kAccent);
    W::PlaceButton(*map, {1.0f, 0.0f}, {-30.0f, 30.0f}, {220.0f, 110.0f});
    W::Icon(map->gameObject(), IconSprites::kMarker, {0.0f, 0.5f}, {12.0f, 0.0f}, {56.0f, 56.0f});
    // The button gets no listener here because the map doesn't exist yet; MissionMap adds one.
    parts.mapButton = map;
    engine::Image* plate = W::Panel("Hint Plate", roaming, W::kPanel);
    W::Place(*plate->gameObject(), {0.5f, 0.0f}, {0.0f, 16.0f}, {480.0f, 40.0f});
    plate->sprite = IconSprites::ButtonFor({480.0f, 40.0f});
    engine::TextLabel* hint =
        W::Label("Hint", plate->gameObject(), "Walk to the lockers or the truck to shop", 20.0f);
    W::Stretch(*hint->gameObject());

    HelpCard(roaming);

    // The navigation group goes on the roaming controls and not on the canvas. Build looks for it
    // on parts.roamingView when it links the profile bar.
    W::Navigable(*roaming, map, nullptr);
    parts.lobbyCanvas = root;
    parts.roamingView = roaming;
    menu.lobbyCanvas = root;
    // Hidden at first, because the scene opens on the title view.
    root->SetActive(false);
}

/// The invert-look switch, on the camera speed row beside its name.
void InvertLookToggle(SceneObject* page) {
    engine::Button* button = W::Button("Invert Y Button", page, "INVERT Y: OFF", W::kButton);
    // The camera speed row starts 220 below the page's top and its slider lies from 260 to 300.
    // The button covers 216 to 256, so it ends 4 above the slider, and its right edge at x 170
    // stays short of the percentage, which begins at 200.
    W::Place(*button->gameObject(), {0.5f, 1.0f}, {60.0f, -216.0f}, {220.0f, 40.0f});
    auto* toggle = button->gameObject()->AddComponent<game::SettingToggle>();
    // The key is LimitCameraRotation's own constant, so the switch and the camera code refer to
    // one setting.
    toggle->key = game::LimitCameraRotation::kInvertYKey;
    // W::Button makes the caption as child 0; the toggle rewrites that text with onText or
    // offText.
    toggle->caption =
        button->gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextLabel>();
    toggle->onText = "INVERT Y: ON";
    toggle->offText = "INVERT Y: OFF";
    const Ref<game::SettingToggle> held = toggle;
    button->onClick.AddListener([held] { held->Toggle(); });
}

/// The settings panel's tab strip and its two pages, each tab showing its page; the first tab has the
/// focus when the panel opens.
std::array<SceneObject*, 2> SettingsTabs(SceneObject* panel, MainMenuSceneParts& parts) {
    // The group's three sprites are set before any tab is made, since each tab's image starts with
    // tabIdle and the tabs wake inside the loop.
    auto* tabs = panel->AddComponent<game::TabGroup>();
    tabs->alphaOn = false;
    tabs->tabIdle = W::ChoiceSprite(W::ChoiceLook::Idle);
    tabs->tabHover = W::ChoiceSprite(W::ChoiceLook::Hover);
    tabs->tabActive = W::ChoiceSprite(W::ChoiceLook::Chosen);
    parts.settingsTabs = tabs;

    SceneObject* strip = W::Node("Tabs", panel);
    W::Place(*strip, {0.5f, 1.0f}, {0.0f, -70.0f}, {480.0f, W::kThumb});
    std::array<SceneObject*, 2> pages{};
    const char* captions[] = {"GRAPHICS", "AUDIO & CAMERA"};
    for (int i = 0; i < 2; ++i) {
        pages[i] = W::Node(std::string("Page ") + captions[i], panel);
        // Both pages fill the same rectangle, so no more than one may be active at a time.
        W::Place(*pages[i], {0.5f, 0.0f}, {0.0f, 20.0f}, {720.0f, 340.0f});
        // Pages are added in the order in which the tabs wake, so page i belongs to tab i. The
        // settings button relies on this when it pairs the front page with the front tab.
        tabs->objectsToSwap.emplace_back(pages[i]);
        // A tab joins its strip when created, so its strip is set before it wakes.
        SceneObject* tab = W::Node(std::string("Tab ") + captions[i], strip);
        tab->SetActive(false);
        // The tabs start at 0 and 240 and are 232 wide, which leaves 8 between them in the 480
        // wide strip. A third tab needs a wider strip or narrower tabs.
        W::Place(*tab, {0.0f, 0.5f}, {240.0f * static_cast<float>(i), 0.0f}, {232.0f, W::kThumb});
        tab->AddComponent<engine::Image>()->sprite = tabs->tabIdle;
        engine::TextLabel* text = W::Caption(tab, captions[i], 22.0f);
        auto* button = tab->AddComponent<game::TabButton>();
        button->tabGroup = tabs;
        button->tabText = text;
        // A button with nothing of its own to do makes the tab a control a gamepad reaches; its
        // Submit click reaches the tab as a pointer's does.
        auto* reachable = tab->AddComponent<engine::Button>();
        if (i == 0) {
            // Replaces the close button that Popup gave the focus to; B still closes the panel.
            // Popup must have run first, since it adds the navigation group read here.
            panel->GetComponent<engine::NavigationGroup>()->firstSelected = reachable;
        }
        tab->SetActive(true);
    }
    // Leaves the graphics page showing, which matches the tab that the settings button marks on
    // first opening.
    pages[1]->SetActive(false);
    return pages;
}

/// The graphics page: a row of quality levels, a row of frame-rate caps and the show-FPS button.
void GraphicsPage(SceneObject* page, MainMenuSceneParts& parts, game::MainMenu& menu) {
    // The component keeps the buttons in two lists in the order they are made here. Their place in
    // the list is also the number each button passes back, so the order of creation matters.
    auto* graphics = page->AddComponent<game::GraphicsTab>();
    graphics->background = W::ChoiceSprite(W::ChoiceLook::Idle);
    graphics->activeBackground = W::ChoiceSprite(W::ChoiceLook::Chosen);
    const Ref<game::GraphicsTab> tab = graphics;
    const char* rates[] = {"30 FPS", "60 FPS", "120 FPS"};
    const auto& qualities = engine::QualitySettings::names();
    for (std::size_t i = 0; i < qualities.size(); ++i) {
        engine::Button* quality = W::ChoiceButton("Quality " + qualities[i], page, qualities[i]);
        // Three levels are centred at -230, 0 and 230. A fourth would be centred at 460, beyond
        // the page's edge at 360, so more quality levels need a different layout.
        W::Place(*quality->gameObject(), {0.5f, 1.0f}, {-230.0f + 230.0f * static_cast<float>(i), -20.0f},
                 {210.0f, W::kThumb});
        const int level = static_cast<int>(i);
        quality->onClick.AddListener([tab, level] { tab->QualityChange(level); });
        graphics->qualitySettings.emplace_back(quality);
    }
    for (int i = 0; i < 3; ++i) {
        engine::Button* rate = W::ChoiceButton(std::string("FPS ") + rates[i], page, rates[i]);
        W::Place(*rate->gameObject(), {0.5f, 1.0f}, {-230.0f + 230.0f * static_cast<float>(i), -110.0f},
                 {210.0f, W::kThumb});
        // Passes the button's position and not the frame rate: 60 FPS passes 1. GraphicsTab must
        // keep its caps in the order of `rates`.
        rate->onClick.AddListener([tab, i] { tab->FPSChange(i); });
        graphics->fpsSettings.emplace_back(rate);
    }
    engine::Button* show = W::Button("Show FPS", page, "SHOW FPS", W::kButton);
    W::Place(*show->gameObject(), {0.5f, 1.0f}, {0.0f, -200.0f}, {300.0f, W::kThumb});
    const Ref<game::MainMenu> self = &menu;
    show->onClick.AddListener([self] { self->ShowFPS(); });
    // Stored twice: the menu reaches the graphics settings through its own field, and `parts`
    // hands them to code outside the menu.
    menu.graphics = graphics;
    parts.graphics = graphics;
}

/// The audio and camera page: sound, music and camera-speed sliders with their percentages, then the
/// invert-look toggle.
void AudioCameraPage(SceneObject* page, MainMenuSceneParts& parts) {
    using Type = game::SliderPercentCounter::SliderType;
    // The rows must keep the order of SliderType's values. settingsSliders is read by SliderType
    // but filled by the loop's index, so swapping two rows would return the wrong slider.
    const std::pair<const char*, Type> sliders[] = {
        {"SOUND", Type::SOUND}, {"MUSIC", Type::MUSIC}, {"CAMERA SPEED", Type::CAMERA_SPEED}};
    for (int i = 0; i < 3; ++i) {
        SceneObject* row = W::Node(std::string(sliders[i].first) + " Row", page);
        // Rows start 20, 120 and 220 below the top and are 80 high, so the last ends at 300 on a
        // page 340 high.
        W::Place(*row, {0.5f, 1.0f}, {0.0f, -20.0f - 100.0f * static_cast<float>(i)}, {680.0f, 80.0f});
        engine::TextLabel* name = W::Label("Name", row, sliders[i].first, 24.0f, W::Align::Left);
        W::Place(*name->gameObject(), {0.0f, 1.0f}, {0.0f, 0.0f}, {300.0f, 30.0f});
        engine::TextLabel* percent = W::Label("Percent", row, "", 24.0f, W::Align::Right);
        W::Place(*percent->gameObject(), {1.0f, 1.0f}, {0.0f, 0.0f}, {140.0f, 30.0f});
        // The counter sits on the slider's own object, which must not wake before it is wired.
        SceneObject* holder = W::Node("Slider Holder", row);
        holder->SetActive(false);
        W::Place(*holder, {0.5f, 0.0f}, {0.0f, 0.0f}, {680.0f, 40.0f});
        engine::Slider* slider =
            W::Bar(std::string(sliders[i].first) + " Slider", holder, 0.0f, 100.0f, W::kAccent, true);
        W::Stretch(*slider->gameObject());
        // Together with the range of 0 to 100 this makes each step one whole percent.
        slider->SetWholeNumbers(true);
        auto* counter = slider->gameObject()->AddComponent<game::SliderPercentCounter>();
        counter->type = sliders[i].second;
        counter->percentCounter = percent;
        const Ref<game::SliderPercentCounter> held = counter;
        // The listener is added before the holder is switched on, so a value set as the counter
        // wakes already reaches ChangeValue.
        slider->onValueChanged.AddListener([held](float value) { held->ChangeValue(value); });
        holder->SetActive(true);
        parts.settingsSliders[static_cast<std::size_t>(i)] = slider;
    }
    InvertLookToggle(page);
}

/// The frame-rate read-out, hidden until asked for; it sits in the lower-left corner below where any
/// screen puts a control.
void FpsChecker(SceneObject* popups, game::MainMenu& menu) {
    // Parented to the popups canvas and not to the settings panel, so the read-out can stay on
    // screen after the settings close.
    engine::Image* checker = W::Panel("FPS Checker", popups, W::kPanel);
    W::Place(*checker->gameObject(), {0.0f, 0.0f}, {4.0f, 4.0f}, {110.0f, 30.0f});
    // Switches off the plate's image and leaves its object active. The text is a child that this
    // does not hide, so it is switched off separately below, and showing the read-out needs both
    // turned back on.
    checker->SetEnabled(false);
    engine::TextLabel* counterText = W::Label("FPS Counter", checker->gameObject(), "", 18.0f);
    W::Stretch(*counterText->gameObject());
    auto* fps = counterText->gameObject()->AddComponent<game::FPSDisplay>();
    counterText->gameObject()->SetActive(false);
    menu.fpsChecker = checker;
    menu.fpsCounter = fps;
}

// Popup comes first because SettingsTabs changes the navigation group it adds. Storing the panel
// in settingsMenu also matters for order, as the profile bar copies that Ref for its settings
// button.
void SettingsPanel(SceneObject* popups, MainMenuSceneParts& parts, game::MainMenu& menu) {
    SceneObject* panel = Popup(popups, "Settings Menu", "SETTINGS", {760.0f, 520.0f}, &menu);
    menu.settingsMenu = panel;
    const std::array<SceneObject*, 2> pages = SettingsTabs(panel, parts);
    GraphicsPage(pages[0], parts, menu);
    AudioCameraPage(pages[1], parts);
    FpsChecker(popups, menu);
}

// Builds the avatar row, the nickname field and its warning. It must run before ProfileBar, which
// copies both profileMenu and lastAvatar.
void ProfilePanel(SceneObject* popups, MainMenuSceneParts& parts, game::MainMenu& menu) {
    SceneObject* panel = Popup(popups, "Profile Menu", "PROFILE", {700.0f, 480.0f}, &menu);
    menu.profileMenu = panel;
    const Ref<game::MainMenu> self = &menu;
    const engine::Color avatarColours[kAvatarCount] = {
        W::kAccent, W::kGold, {0.2f, 0.55f, 0.9f, 1.0f}, {0.3f, 0.75f, 0.35f, 1.0f}};
    for (int i = 0; i < kAvatarCount; ++i) {
        const std::string sprite = "Avatar " + std::to_string(i);
        // Makes a plain coloured texture and registers it under the name that the Sprite on the
        // next line refers to.
        engine::SpriteLibrary::Get().Register(sprite, engine::Texture::Solid(sprite, avatarColours[i]));
        menu.profileIcons.push_back(engine::Sprite{sprite});
        engine::Button* choose =
            W::Button("Avatar Button " + std::to_string(i), panel, "", engine::Color::White());
        choose->GetComponent<engine::Image>()->sprite = menu.profileIcons.back();
        // Four buttons, each 110 wide, are centred at -195, -65, 65 and 195, which is symmetric
        // about the panel's middle with gaps of 20.
        W::Place(*choose->gameObject(), {0.5f, 1.0f}, {-195.0f + 130.0f * static_cast<float>(i), -90.0f},
                 {110.0f, 110.0f});
        // The number passed is the button's place in the row, which is also the icon's index in
        // profileIcons because both are filled in the same pass. This holds while nothing else
        // adds icons before the loop.
        choose->onClick.AddListener([self, i] { self->ChooseAvatar(i); });
    }
    // front() needs at least one icon, so kAvatarCount must stay above zero.
    menu.lastAvatar = menu.profileIcons.front();

    engine::Image* field = W::Panel("Nickname Field", panel, {1.0f, 1.0f, 1.0f, 0.12f}, true);
    W::Place(*field->gameObject(), {0.5f, 1.0f}, {0.0f, -230.0f}, {460.0f, W::kThumb});
    engine::TextLabel* typed = W::Label("Text", field->gameObject(), "", 28.0f, W::Align::Left);
    W::Stretch(*typed->gameObject());
    auto* input = field->gameObject()->AddComponent<engine::InputField>();
    // The input field shows what is typed through this label, which is why the label is made first
    // and starts empty.
    input->textComponent = typed;
    menu.nicknameField = input;

    engine::Button* save = W::Button("Save Profile", panel, "SAVE", W::kAccent);
    W::Place(*save->gameObject(), {0.5f, 0.0f}, {-120.0f, 24.0f}, {220.0f, 70.0f});
    save->onClick.AddListener([self] { self->SaveProfile(); });
    parts.saveProfileButton = save;
    // Moves the opening focus from the close button to SAVE; B keeps closing the panel.
    panel->GetComponent<engine::NavigationGroup>()->firstSelected = save;
    engine::Button* reset = W::Button("Reset Avatar", panel, "UNDO", W::kButton);
    W::Place(*reset->gameObject(), {0.5f, 0.0f}, {120.0f, 24.0f}, {220.0f, 70.0f});
    reset->onClick.AddListener([self] { self->ResetAvatar(); });

    // A child of the popups canvas and added after the profile panel, so it is drawn over that
    // panel and is not tied to the panel's own visibility.
    engine::Image* wrong = W::Modal("Wrong Nickname", popups, {560.0f, 200.0f});
    engine::TextLabel* why =
        W::Label("Text", W::ModalBox(*wrong), "A nickname needs at least 4 characters and no spaces", 24.0f);
    W::Place(*why->gameObject(), {0.5f, 1.0f}, {0.0f, -20.0f}, {520.0f, 80.0f});
    engine::Button* ok = W::Button("OK Button", W::ModalBox(*wrong), "OK", W::kAccent);
    W::Place(*ok->gameObject(), {0.5f, 0.0f}, {0.0f, 16.0f}, {180.0f, W::kThumb});
    const Ref<SceneObject> popup = wrong->gameObject();
    // The OK button hands the popup itself to the menu, which decides what to do with it. Both the
    // focus and B are set to this button, so either input answers the warning.
    ok->onClick.AddListener([self, popup] { self->WrongNickname(popup); });
    W::Navigable(*wrong->gameObject(), ok, ok);
    wrong->gameObject()->SetActive(false);
    menu.wrongPopup = wrong->gameObject();
}

/// What the map shows, in a box `width` wide whose bottom middle lies `bottom` from the map panel's
/// middle: on the left the signs, with the pins in the pictures the menu gives each status (a new
/// mission shows `completedMissionSprite`, a won one `goldMissionSprite`), on the right the blocks.
void MapLegend(SceneObject* map, const game::MainMenu& menu, Vector2 bottom, float width) {
    // Reads two of the menu's mission sprites, so MissionMap sets those before calling this.
    // Taking them from the menu keeps the legend in step with the pins.
    engine::Image* box = W::Panel("Legend", map, {0.0f, 0.0f, 0.0f, 0.25f});
    // The box is placed by its middle, so half its height is added to the given bottom. With the
    // bottom at -260 the middle is at -190 and the top at -120.
    W::Place(*box->gameObject(), {0.5f, 0.5f}, bottom + Vector2(0.0f, 0.5f * kLegendHeight),
             {width, kLegendHeight});
    SceneObject* legend = box->gameObject();
    engine::TextLabel* title = W::Label("Title", legend, "LEGEND", 18.0f, W::Align::Left);
    W::Place(*title->gameObject(), {0.0f, 1.0f}, {12.0f, -6.0f}, {width - 24.0f, 24.0f});
    title->color = kCaptionColor;
    const float half = 0.5f * width;
    // The sign's top-left corner for an entry; its text follows to the right.
    const auto entry = [&](int column, int line, const char* text) {
        const Vector2 at{12.0f + half * static_cast<float>(column),
                         -34.0f - 26.0f * static_cast<float>(line)};
        engine::TextLabel* label = W::Label("Entry", legend, text, 18.0f, W::Align::Left);
        W::Place(*label->gameObject(), {0.0f, 1.0f}, at + Vector2(32.0f, 0.0f), {half - 50.0f, 24.0f});
        return at;
    };
    const std::pair<engine::Sprite, const char*> signs[] = {
        {menu.completedMissionSprite, "New mission"},
        {menu.goldMissionSprite, "Won before"},
        {IconSprites::Of(IconSprites::kArrowDown), "Play this next"},
        {IconSprites::Of(IconSprites::kStation), "Fire station"}};
    const std::pair<engine::Color, const char*> ground[] = {
        {CityMapPicture::BlockColor(CityLayout::BlockKind::Houses), "Houses"},
        {CityMapPicture::BlockColor(CityLayout::BlockKind::Buildings), "Offices and shops"},
        {CityMapPicture::BlockColor(CityLayout::BlockKind::Park), "Park"},
        {CityMapPicture::kStreetColor, "Street"}};
    for (int i = 0; i < 4; ++i) {
        // The marker passed to W::Icon is a starting picture that is replaced at once by the row's
        // own sprite, because some of these sprites come from the menu and not from an icon name.
        W::Icon(legend, IconSprites::kMarker, {0.0f, 1.0f}, entry(0, i, signs[i].second), {24.0f, 24.0f})
            ->sprite = signs[i].first;
        engine::Image* swatch = W::Panel("Swatch", legend, ground[i].first);
        // A swatch of 20 by 18, moved 2 right and 3 down, sits in the middle of the 24 by 24 space
        // that a sign takes, so both columns line up with their text.
        W::Place(*swatch->gameObject(), {0.0f, 1.0f}, entry(1, i, ground[i].second) + Vector2(2.0f, -3.0f),
                 {20.0f, 18.0f});
    }
}

// Builds the map, its legend, the shared info card and one pin for each mission in the
// QuestSystem. It needs parts.mapButton from LobbyView, the garage firefighter, and a QuestSystem
// that already holds the missions; pins are not added later by this code.
void MissionMap(SceneObject* popups, MainMenuSceneParts& parts, game::MainMenu& menu,
                const CityLayout& city) {
    // The function is stored and run whenever an arrow is made from the template, so it captures
    // nothing and uses only constants.
    engine::TemplateRegistry::Get().Register(kArrowTemplate, [] {
        // Built without a parent, so the offset counts from the pin's pivot, its tip: the arrow
        // points down at the pin's head.
        SceneObject* holder = W::Node("Arrow", nullptr);
        // The holder is moved back by 75 on both axes and the image forward by 75, so the arrow's
        // middle rests straight above the pin's tip at a height of kThumb + 26. The image is 44
        // high, which puts its lower edge 4 above the pin's head in the middle of the bob.
        engine::RectTransform::Ensure(*holder).SetAnchoredPosition(
            {-kArrowBobMid, W::kThumb + 26.0f - kArrowBobMid});
        engine::Image* arrow = W::Panel("Arrow Image", holder, engine::Color::White());
        arrow->sprite = IconSprites::Of(IconSprites::kArrowDown);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*arrow->gameObject());
        rect.sizeDelta = {44.0f, 44.0f};
        // It bobs on a diagonal about the holder's point, from (60, 60) to (90, 90) off it.
        rect.SetAnchoredPosition({kArrowBobMid, kArrowBobMid});
        arrow->gameObject()->AddComponent<game::ArrowAnim>();
        return holder;
    });
    menu.arrowTemplate = kArrowTemplate;
    // These four have to be set before MapLegend is called and before the pins are made, since
    // both copy sprites from the menu.
    menu.missionSprite = IconSprites::Of(IconSprites::kMarker);
    menu.completedMissionSprite = IconSprites::Of(IconSprites::kMarkerDone);
    menu.newMissionSprite = IconSprites::Of(IconSprites::kMarkerNew);
    menu.goldMissionSprite = IconSprites::Of(IconSprites::kMarkerGold);

    // The plan on the left, the selected mission's card over the right column's top and the legend
    // under it: everything inside the panel, clear of the MISSIONS button it opens from.
    engine::Image* map = W::Panel("Mission Map", popups, {0.16f, 0.24f, 0.2f, 0.97f}, true);
    W::Place(*map->gameObject(), {0.5f, 0.5f}, {0.0f, -30.0f}, kMapPanel);
    // A square that fills the panel's height between the insets: 560 - 40 = 520.
    const float planSide = kMapPanel.y - 2.0f * kMapInset;
    // The plan's middle lies at 20 + 0.5 * (520 - 1040) = -240 from the panel's middle, so the
    // plan spans -500 to 20 and touches the left inset.
    const CityMapPicture picture(city, map->gameObject(), planSide,
                                 {kMapInset + 0.5f * (planSide - kMapPanel.x), 0.0f});
    // Stretched over the plan, so positions counted from this area's lower left corner are the
    // same as positions on the picture. The pins depend on that.
    SceneObject* area = W::Node("Markers", picture.plan());
    W::Stretch(*area);
    // What is left beside the plan: 1040 - 520 - 40 - 10 = 470. With its middle at 265 the column
    // spans 30 to 500, which keeps the gap of 10 from the plan and the inset of 20 on the right.
    const float columnWidth = kMapPanel.x - planSide - 2.0f * kMapInset - kMapGap;
    const float columnX = 0.5f * kMapPanel.x - kMapInset - 0.5f * columnWidth;

    engine::TextLabel* hint =
        W::Label("Pick Hint", map->gameObject(), "Pick a pin to see its mission", 22.0f);
    // The hint shares its row with the map's close button. Moving it left by half a button and
    // narrowing it by a button and a gap makes it span 35 to 495 - kThumb, which ends 5 before the
    // button.
    W::Place(*hint->gameObject(), {0.5f, 1.0f}, {columnX - 0.5f * W::kThumb, -kMapInset},
             {columnWidth - W::kThumb - kMapGap, W::kThumb});
    MapLegend(map->gameObject(), menu, {columnX, kMapInset - 0.5f * kMapPanel.y}, columnWidth);
    // Checks the right column's heights at compile time. The parts other than the button row add
    // up to 496, so the build fails if kThumb grows beyond 64.
    static_assert(kMapInset + kThumbRow + kMapGap + kInfoCardHeight + kMapGap + kLegendHeight + kMapInset <=
                  kMapPanel.y);

    engine::Image* card = W::Panel("Mission Info", map->gameObject(), W::kPanel, true);
    // The card hangs from the panel's top, under the header row, while the legend stands on its
    // bottom inset. Any spare height therefore falls between the two.
    W::Place(*card->gameObject(), {0.5f, 1.0f}, {columnX, -kMapInset - W::kThumb - kMapGap},
             {columnWidth, kInfoCardHeight});
    SceneObject* info = card->gameObject();
    const float textWidth = columnWidth - 30.0f;
    // The labels start empty and are filled when a pin is chosen. The margin of 15 on each side
    // matches the 30 taken off the column's width.
    const auto cardLabel = [info, textWidth](const char* name, float y, float size, float height) {
        engine::TextLabel* label = W::Label(name, info, "", size, W::Align::TopLeft);
        W::Place(*label->gameObject(), {0.0f, 1.0f}, {15.0f, y}, {textWidth, height});
        return label;
    };
    engine::TextLabel* name = cardLabel("Quest Name", -12.0f, 28.0f, 36.0f);
    name->color = W::kAccent;
    engine::TextLabel* description = cardLabel("Quest Description", -52.0f, 18.0f, 72.0f);
    // Puts a fixed caption on the left and returns the empty value label on the right. The value
    // takes half of the text width, so a long caption and a long value can run into each other.
    const auto cardRow = [&](const char* caption, const char* name, float y, float size) {
        engine::TextLabel* label = cardLabel(caption, y, 20.0f, 28.0f);
        label->text = caption;
        label->color = kCaptionColor;
        engine::TextLabel* value = W::Label(name, info, "", size, W::Align::TopRight);
        W::Place(*value->gameObject(), {1.0f, 1.0f}, {-15.0f, y}, {0.5f * textWidth, 28.0f});
        return value;
    };
    engine::TextLabel* complexity = cardRow("Difficulty", "Quest Complexity", -128.0f, 22.0f);
    engine::TextLabel* distance = cardRow("From the station", "Quest Distance", -156.0f, 22.0f);
    // The three rows are 28 high and start at 128, 156 and 184, so they end at 212. With kThumb at
    // its limit of 64 the buttons begin at 220, 8 lower.
    engine::TextLabel* money = cardRow("Reward", "Quest Money", -184.0f, 24.0f);
    money->color = W::kGold;
    const Ref<game::MainMenu> self = &menu;
    engine::Button* play = W::Button("Start Mission", info, "START", W::kAccent);
    W::PlaceButton(*play, {0.5f, 0.0f}, {-50.0f, 12.0f}, {220.0f, W::kThumb});
    play->onClick.AddListener([self] { self->LoadOpenWorld(); });
    parts.playButton = play;
    // Inside the panel, well above the MISSIONS button in the screen's bottom-right corner.
    engine::Button* close = W::CloseButton("Close Info", info);
    W::Place(*close->gameObject(), {0.5f, 0.0f}, {120.0f, 12.0f}, {W::kThumb, W::kThumb});
    // Closes the card and leaves the map open, so another pin can be picked.
    close->onClick.AddListener([self] { self->OpenCloseMissionInfo(false); });
    // Gives the card a navigation group of its own, in which B closes the card and not the whole
    // map.
    W::Navigable(*info, play, close);
    info->SetActive(false);
    menu.infoQuestMenu = info;

    // Each marker's tip stands on its site's approach point.
    const auto& quests = game::QuestSystem::Instance()->quests;
    // Each mission gets a pin even when the city has no site for it, so the pin lists keep the
    // same order and length as the missions.
    for (const auto& quest : quests) {
        const auto site =
            std::find_if(city.sites.begin(), city.sites.end(),
                         [&quest](const CityLayout::Site& s) { return s.questIndex == quest->questIndex; });
        if (site == city.sites.end()) {
            engine::Log::Warning(
                "Mission {} has no site in the city; its map marker stands on the fire station",
                quest->questIndex);
        }
        // The end iterator must not be read, so a mission without a site falls back to the
        // station's spawn position.
        const engine::Vector3 ground = site != city.sites.end() ? site->position : city.spawnPosition;
        engine::Image* dot = W::Panel("Marker " + quest->name, area, engine::Color::White(), true);
        // Placed from the area's lower left corner. The pivot is then moved to the pin's bottom
        // middle and the position set again, so that the tip and not a corner lands on the mapped
        // point.
        engine::RectTransform& pin =
            W::Place(*dot->gameObject(), {0.0f, 0.0f}, picture.ToMap(ground), {W::kThumb, W::kThumb});
        pin.pivot = {0.5f, 0.0f};
        pin.SetAnchoredPosition(picture.ToMap(ground));
        dot->sprite = menu.missionSprite;
        auto* button = dot->gameObject()->AddComponent<engine::Button>();
        auto* marker = dot->gameObject()->AddComponent<game::QuestUIItem>();
        marker->currentQuest = quest;
        // The pin gets both the firefighter's transform and fixed positions for the site and the
        // station. The firefighter walks in the garage, so its place there says nothing about
        // distances in the city.
        marker->playerTransform = parts.firefighter->transform();
        marker->sitePosition = ground;
        marker->stationPosition = city.spawnPosition;
        // All pins share the card's five labels, so choosing another pin overwrites the card.
        // There is no text to keep per pin.
        marker->questName = name;
        marker->questDescription = description;
        marker->questComplexity = complexity;
        marker->questDistance = distance;
        marker->questMoney = money;
        const Ref<game::QuestUIItem> held = marker;
        button->onClick.AddListener([held] { held->SetupQuest(); });
        // Shown once the map gives the mission a status.
        dot->gameObject()->SetActive(false);
        // Both lists grow together, which keeps entry i of each on the same pin.
        menu.firePointers.emplace_back(marker);
        parts.missionMarkers.emplace_back(button);
    }

    engine::Button* close2 = W::CloseButton("Close Map", map->gameObject());
    W::Place(*close2->gameObject(), {1.0f, 1.0f}, {-kMapInset, -kMapInset}, {W::kThumb, W::kThumb});
    const Ref<SceneObject> heldMap = map->gameObject();
    // The MISSIONS button makes the same QuestListFlagChange call, so this one flips the map from
    // open to closed. The card is closed as well, so the map doesn't reopen with an old mission on
    // it.
    close2->onClick.AddListener([self, heldMap] {
        self->QuestListFlagChange(heldMap);
        self->OpenCloseMissionInfo(false);
    });
    // Added here because the map had to exist before the lobby's button could refer to it.
    parts.mapButton->onClick.AddListener([self, heldMap] { self->QuestListFlagChange(heldMap); });
    // Opens on the first marker shown; B closes the map.
    W::Navigable(*map->gameObject(), nullptr, close2);
    map->gameObject()->SetActive(false);
    parts.missionMap = map->gameObject();
}

// Builds the rating prompt. Its RateUsMenu receives the stars and both answer buttons, while the
// listeners set here deal only with picking a star.
void RatingPrompt(SceneObject* popups, game::MainMenu& menu) {
    engine::Image* panel = W::Panel("Rate Us", popups, W::kPanel, true);
    // Switched off before RateUsMenu is added, so that component can't wake until its sprites,
    // stars and buttons are in place.
    panel->gameObject()->SetActive(false);
    W::Place(*panel->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 320.0f});
    SceneObject* root = panel->gameObject();
    engine::TextLabel* ask = W::Label("Question", root, "Enjoying the game? Rate it!", 30.0f);
    W::Place(*ask->gameObject(), {0.5f, 1.0f}, {0.0f, -20.0f}, {580.0f, 50.0f});
    auto* prompt = root->AddComponent<game::RateUsMenu>();
    prompt->star_full = IconSprites::Of(IconSprites::kStar);
    prompt->star_null = IconSprites::Of(IconSprites::kStarEmpty);
    const Ref<game::RateUsMenu> held = prompt;
    // Counts from 1 because s is the rating itself; the star's index in prompt->stars is s - 1.
    // The stars are centred from -220 to 220 in steps of 110, which leaves 20 between stars 90
    // wide.
    for (int s = 1; s <= 5; ++s) {
        engine::Button* star = W::Button("Star " + std::to_string(s), root, "", engine::Color::White());
        star->GetComponent<engine::Image>()->sprite = prompt->star_null;
        W::Place(*star->gameObject(), {0.5f, 0.5f}, {-220.0f + 110.0f * static_cast<float>(s - 1), 10.0f},
                 {90.0f, 90.0f});
        // The chosen rating shows as that many filled stars.
        star->onClick.AddListener([held, s] {
            // RateStar passes on the rating and Highlight updates the picture, and both take the
            // same count of 1 to 5.
            held->RateStar(s);
            held->Highlight(s);
        });
        prompt->stars.emplace_back(star->gameObject());
    }
    engine::Button* yes = W::Button("Rate Yes", root, "RATE", W::kAccent);
    W::Place(*yes->gameObject(), {0.5f, 0.0f}, {-120.0f, 20.0f}, {200.0f, 70.0f});
    engine::Button* no = W::Button("Rate No", root, "NO, THANKS", W::kButton);
    W::Place(*no->gameObject(), {0.5f, 0.0f}, {120.0f, 20.0f}, {200.0f, 70.0f});
    // The two buttons get no listener here; they are handed to RateUsMenu through these fields.
    prompt->yesButton = yes;
    prompt->noButton = no;
    // B answers NO, THANKS, so leaving the prompt never counts as a rating.
    W::Navigable(*root, yes, no);
    menu.rateUsPanel = root;
}

} // namespace

// The order of the calls below matters, as each helper leaves Refs that later ones copy. Expects
// `parts` to hold the garage's firefighter, cameras and marks.
void MenuPanelsBuilder::Build(MainMenuSceneParts& parts, const CityLayout& city) {
    // Comes before every widget, since the builders below refer to icons by name.
    IconSprites::Register(engine::SpriteLibrary::Get());
    SceneObject* menuObject = engine::SceneObject::Create("Main Menu");
    // Keeps MainMenu from waking while its fields are still empty. MainMenuScene::Build switches
    // the object on after the shops have been added too.
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<game::MainMenu>();
    parts.menu = menu;
    menu->Character = parts.firefighter;
    menu->playerSpawn = parts.firefighter->transform();
    menu->clothesMark = parts.clothesMark;
    menu->carMark = parts.carMark;

    TitleView(parts, *menu);
    LobbyView(parts, *menu);
    // Order 2 draws the popups over the views and the profile bar.
    SceneObject* popups = W::Canvas("Menu Popups Canvas", 2)->gameObject();
    // First child, so it lies under every popup.
    engine::Image* shade = W::Panel("Popup Shade", popups, {0.0f, 0.0f, 0.0f, 0.9f}, true);
    W::Stretch(*shade->gameObject());
    // Switches off the image alone. The object stays active so that its PopupShade component keeps
    // running and can bring the shade back.
    shade->SetEnabled(false);
    auto* shading = shade->gameObject()->AddComponent<PopupShade>();
    SettingsPanel(popups, parts, *menu);
    ProfilePanel(popups, parts, *menu);
    // These three popups get a title and a close button and no other content here. The menu holds
    // them in the same way as the larger panels, so they open and close through EnableMenu.
    menu->clothesMenu = Popup(popups, "Clothes Menu", "CLOTHES", {600.0f, 300.0f}, menu);
    menu->trucksMenu = Popup(popups, "Trucks Menu", "TRUCKS", {600.0f, 300.0f}, menu);
    menu->achievementsMenu = Popup(popups, "Achievements Menu", "ACHIEVEMENTS", {600.0f, 300.0f}, menu);
    // Built after the settings and profile panels because its buttons copy their Refs, the
    // settings tabs and the first avatar. Its own canvas order keeps it under the popups even
    // though it is made later.
    SceneObject* profileBar = ProfileBar(parts, *menu);
    // The bar is a separate canvas shared by the title and garage views, so each view's navigation
    // has to be told about it, or a gamepad could not reach its buttons.
    for (const Ref<SceneObject>& view : {menu->mainMenuCanvas, parts.roamingView}) {
        view->GetComponent<engine::NavigationGroup>()->linkedBranches.emplace_back(profileBar);
    }
    MissionMap(popups, parts, *menu, city);
    RatingPrompt(popups, *menu);
    // Filled last, when all eight panels exist, because the list copies the Refs as they are now.
    // A new popup that should darken the screen has to be added here.
    shading->panels = {menu->settingsMenu,     menu->profileMenu, menu->clothesMenu, menu->trucksMenu,
                       menu->achievementsMenu, parts.missionMap,  menu->rateUsPanel, menu->wrongPopup};
}

} // namespace content
