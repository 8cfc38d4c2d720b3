/*
 * Assembles the clothing shop's widgets and stores references to them in a CharacterCustomization
 * component, which does the work when buttons are clicked. Build makes the component and the root
 * view, then loops over the categories to create an item panel, its slots and a category button
 * for each. Controls, StatisticsPanel and ShopCamera fill in the rest through the same shop
 * reference. The scene parts serve both ways: the corner, firefighter, look target and roaming
 * camera are read from them, and the finished buttons are written back. Controls has to run before
 * the first selection is set, because it creates the view's navigation group.
 */
#include "content/menu/ClothingShopBuilder.h"

#include "content/data/GameData.h"
#include "content/menu/MainMenuScene.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/ShopSlots.h"
#include "content/menu/ShopThumbnails.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/NavigationGroup.h"
#include "game/effects/TextPulsingAnimation.h"
#include "game/progression/CharacterPart_SO.h"

#include <array>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector2;
using game::CharacterPart_SO;
using W = MenuWidgets;

// Indexed by the CharacterPart_SO::Cloth value, so the order must agree with that enum and with
// Links.
constexpr std::array<const char*, 7> kCategoryCaptions{"MASK",     "CYLINDER", "HELMET", "JACKET",
                                                       "TROUSERS", "GLOVES",   "BOOTS"};

// Points at one category's members in the shop, so that a single loop can fill seven sets of
// differently named fields.
struct CategoryLinks {
    std::vector<engine::Ref<game::Slot>>* slots;
    engine::Ref<engine::Image>* icon;
};

// The position of an entry is its category number. Swapping two rows would file one category's
// slots and icon under another. The pointers lead into `shop` itself, so they are good only while
// that component lives.
std::array<CategoryLinks, 7> Links(game::CharacterCustomization& shop) {
    return {{{&shop.maskSlots, &shop.maskIcon},
             {&shop.oxigen_cylinderSlots, &shop.oxygen_CylinderIcon},
             {&shop.helmetSlots, &shop.helmetIcon},
             {&shop.torsoSlots, &shop.torsoIcon},
             {&shop.legsSlots, &shop.legsIcon},
             {&shop.glovesSlots, &shop.gloveIcon},
             {&shop.bootSlots, &shop.bootIcon}}};
}

/// One statistic row: its label, slider, bar pair and difference badge.
struct StatisticRow {
    // These are references to the shop's own fields: assigning through a row, even a const one,
    // stores the new widget in the shop.
    engine::Ref<engine::Slider>& slider;
    engine::Ref<engine::TextLabel>& label;
    engine::Ref<engine::Image>& fill;
    engine::Ref<engine::Image>& lowerFill;
    engine::Ref<engine::TextLabel>& percent;
    const char* name;
};

// Builds four identical rows from a table, so another statistic needs only another entry and a
// taller panel. Labels and percentages start empty and the bars at zero; no values are filled in
// here.
void StatisticsPanel(SceneObject* view, game::CharacterCustomization& shop) {
    engine::Image* panel = W::Panel("Protection Statistics", view, W::kPanel);
    W::Place(*panel->gameObject(), {1.0f, 1.0f}, {-20.0f, -90.0f}, {360.0f, 300.0f});
    const std::array<StatisticRow, 4> rows{{
        {shop.fireSlider, shop.fireTMP, shop.fireFill, shop.fireLowerFill, shop.firePercentTMP, "Fire"},
        {shop.thermalSlider, shop.thermalTMP, shop.thermalFill, shop.thermalLowerFill, shop.thermalPercentTMP,
         "Thermal"},
        {shop.filteringSlider, shop.filteringTMP, shop.filteringFill, shop.filteringLowerFill,
         shop.filteringPercentTMP, "Filtering"},
        {shop.reserveSlider, shop.reserveTMP, shop.reserveFill, shop.reserveLowerFill, shop.reservePercentTMP,
         "Reserve"},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StatisticRow& row = rows[i];
        SceneObject* line = W::Node(std::string(row.name) + " Row", panel->gameObject());
        // Rows are 64 high on a step of 70, which leaves 6 units between them. The four offsets
        // are -12, -82, -152 and -222, so the last row ends at 286 of the panel's 300.
        W::Place(*line, {0.5f, 1.0f}, {0.0f, -12.0f - 70.0f * static_cast<float>(i)}, {336.0f, 64.0f});
        engine::TextLabel* label =
            W::Label(std::string(row.name) + " Label", line, "", 20.0f, W::Align::Left);
        W::Place(*label->gameObject(), {0.0f, 1.0f}, {0.0f, 0.0f}, {250.0f, 28.0f});
        auto* pulse = label->gameObject()->AddComponent<game::TextPulsingAnimation>();
        pulse->minOrMaxPuslingSize = 24.0f;
        pulse->pulsingSpeed = 1.0f;
        row.label = label;

        // The slider runs from 0 to 100, whereas the two fill images below it take a fill amount
        // that starts at 0.
        engine::Slider* slider =
            W::Bar(std::string(row.name) + " Slider", line, 0.0f, 100.0f, W::kAccent, false);
        W::Place(*slider->gameObject(), {0.0f, 1.0f}, {0.0f, -32.0f}, {250.0f, 10.0f});
        row.slider = slider;

        // The lower bar lies behind the bar: made first, drawn first.
        SceneObject* bars = W::Node(std::string(row.name) + " Bars", line);
        W::Place(*bars, {0.0f, 1.0f}, {0.0f, -48.0f}, {250.0f, 10.0f});
        engine::Image* lower = W::Fill("Lower Fill", bars, {0.85f, 0.2f, 0.15f, 1.0f});
        lower->SetFillAmount(0.0f);
        engine::Image* fill = W::Fill("Fill", bars, {0.3f, 0.8f, 0.35f, 1.0f});
        fill->SetFillAmount(0.0f);
        row.lowerFill = lower;
        row.fill = fill;

        engine::Image* badge =
            W::Panel(std::string(row.name) + " Difference", line, {0.0f, 1.0f, 0.0f, 1.0f});
        W::Place(*badge->gameObject(), {1.0f, 1.0f}, {0.0f, -6.0f}, {76.0f, 34.0f});
        // The badge turns green or red with the difference; dark figures read on both.
        row.percent = W::Caption(badge->gameObject(), "", 20.0f);
        row.percent->color = W::kInk;
        // Hiding the badge object hides its caption too, so one switch controls both.
        badge->gameObject()->SetActive(false);
    }
}

// Creates the shop's action buttons and the notice. Clicks are forwarded to the shop component,
// except for the notice's OK, which just closes the notice. Visibility after this point is not
// decided here; only the starting state is set.
void Controls(SceneObject* view, game::CharacterCustomization& shop, MainMenuSceneParts& parts) {
    // The listeners copy this handle, because they run long after this function and its locals are
    // gone.
    const engine::Ref<game::CharacterCustomization> self = &shop;
    engine::Button* buy = W::Button("Buy Button", view, "BUY", W::kAccent);
    W::Place(*buy->gameObject(), {1.0f, 0.0f}, {-20.0f, 120.0f}, {240.0f, 80.0f});
    // Moves the caption up to make room for the price along the button's lower edge. This relies
    // on the caption being the button's first child and carrying a TextLabel, so it is done before
    // the price label is added.
    buy->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextLabel>()->alignment = W::Align::Top;
    engine::TextLabel* price = W::Label("Price", buy->gameObject(), "", 28.0f);
    W::Place(*price->gameObject(), {0.5f, 0.0f}, {0.0f, 6.0f}, {220.0f, 40.0f});
    price->color = W::kInk;
    buy->onClick.AddListener([self] { self->BuyCloth(); });
    buy->gameObject()->SetActive(false);
    shop.buyButton = buy->gameObject();
    shop.priceTMP = price;

    // Takes exactly the same rectangle as the buy button. Both start hidden, and they would cover
    // each other if shown together.
    engine::Button* wear = W::Button("Wear Button", view, "WEAR", W::kAccent);
    W::Place(*wear->gameObject(), {1.0f, 0.0f}, {-20.0f, 120.0f}, {240.0f, 80.0f});
    wear->onClick.AddListener([self] { self->EquipCloth(); });
    wear->gameObject()->SetActive(false);
    shop.goNextButton = wear->gameObject();

    // Shares its corner with the category list that Build places at the same offset, so it starts
    // hidden while that list is active.
    engine::Button* back = W::Button("Back Button", view, "BACK", W::kButton);
    W::Place(*back->gameObject(), {0.0f, 1.0f}, {20.0f, -90.0f}, {160.0f, W::kThumb});
    back->onClick.AddListener([self] { self->BackToCategories(); });
    back->gameObject()->SetActive(false);
    shop.backButton = back->gameObject();

    // Unlike the other buttons, this one starts visible. It spans 20 to 100 units above the bottom
    // edge, leaving a gap of 20 below the buy and wear buttons at 120.
    engine::Button* done = W::Button("Done Button", view, "DONE", W::kButton);
    W::Place(*done->gameObject(), {1.0f, 0.0f}, {-20.0f, 20.0f}, {240.0f, 80.0f});
    done->onClick.AddListener([self] { self->ExitMenu(); });
    shop.startButton = done->gameObject();

    engine::Image* notice = W::Modal("Previous Purchase Notice", view, {560.0f, 170.0f});
    engine::TextLabel* text =
        W::Label("Text", W::ModalBox(*notice), "Buy the item before this one first", 26.0f);
    W::Place(*text->gameObject(), {0.5f, 1.0f}, {0.0f, -20.0f}, {520.0f, 60.0f});
    engine::Button* ok = W::Button("OK Button", W::ModalBox(*notice), "OK", W::kAccent);
    W::Place(*ok->gameObject(), {0.5f, 0.0f}, {0.0f, 16.0f}, {180.0f, W::kThumb});
    const engine::Ref<SceneObject> held = notice->gameObject();
    ok->onClick.AddListener([held] { held->SetActive(false); });
    // OK is both the first selection and the cancel target, so a gamepad or keyboard can dismiss
    // the notice either way.
    W::Navigable(*notice->gameObject(), ok, ok);
    notice->gameObject()->SetActive(false);
    shop.previousPurchaseWasntBought = notice->gameObject();

    // B steps back from a category's items to the categories, and leaves the shop from there.
    engine::NavigationGroup* group = W::Navigable(*view, nullptr, back);
    group->alternateCancelButton = done;

    parts.clothBuyButton = buy;
    parts.clothWearButton = wear;
    parts.clothBackButton = back;
    parts.clothExitButton = done;
}

// Needs the firefighter, look target and roaming camera to be in `parts` already. The camera
// object is not placed under the shop view, so hiding the view does not switch it off; it has its
// own inactive start.
void ShopCamera(MainMenuSceneParts& parts, game::CharacterCustomization& shop) {
    SceneObject* camera = engine::SceneObject::Create("Clothing Camera");
    auto* orbit = camera->AddComponent<camera_rig::OrbitCamera>();
    orbit->priority = 30;
    orbit->follow = parts.firefighter->transform();
    orbit->lookAt = parts.lookTarget;
    orbit->binding = camera_rig::OrbitCamera::Binding::TargetHeading;
    // Seen from the front, close enough to read the clothing, off centre for the panels beside it.
    orbit->xAxis.value = 160.0f;
    orbit->orbits = {{{2.0f, 1.2f}, {1.0f, 2.3f}, {0.0f, 1.8f}}};
    camera->SetActive(false);
    shop.cam_Character = orbit;
    shop.camFreeLook = parts.roamingCamera;
    // The orbit camera looks at this same object, so moving it to one of the heights below re-aims
    // the camera.
    shop.cameraLookingObject = parts.lookTarget;
    // Look-target heights above the firefighter's feet, per category.
    shop.cameraHelmetAdnMaskYPos = 1.65f;
    shop.cameraJacketYPos = 1.25f;
    shop.cameraGlovesYPos = 0.9f;
    shop.cameraPantsYPos = 0.65f;
    shop.cameraBootsYPos = 0.2f;
}

} // namespace

// Leaves the shop closed: the view is built in full and then deactivated, and `roaming` is only
// recorded, not switched.
void ClothingShopBuilder::Build(const GameData& data, MainMenuSceneParts& parts, SceneObject* canvas,
                                SceneObject* roaming) {
    // The component sits on the corner object rather than in the view, so it stays active while
    // the view is hidden.
    auto* shop = parts.clothingCorner->AddComponent<game::CharacterCustomization>();
    shop->smoothingSpeed = 1.0f;
    parts.clothingShop = shop;

    SceneObject* view = W::Node("Character Selection", canvas);
    W::Stretch(*view);
    shop->characterSelection = view;
    shop->playerRoaming = roaming;

    SceneObject* overview = W::Node("Categories", view);
    // Seven buttons of 70 on a step of 76 need 526 units, which fits the height of 532.
    W::Place(*overview, {0.0f, 1.0f}, {20.0f, -90.0f}, {200.0f, 7.0f * 76.0f});
    shop->generalEquipment = overview;
    const auto links = Links(*shop);
    const engine::Ref<game::CharacterCustomization> self = shop;
    // The enum value doubles as an index into the captions, the links and the button array, so
    // MASK to BOOTS must be consecutive and lie within 0 to 6.
    for (int c = CharacterPart_SO::MASK; c <= CharacterPart_SO::BOOTS; ++c) {
        const auto cloth = static_cast<CharacterPart_SO::Cloth>(c);
        const std::size_t at = static_cast<std::size_t>(c);

        SceneObject* panel = W::Node(std::string("Equipment ") + kCategoryCaptions[at], view);
        const auto& items = data.clothing.Items(cloth);
        const float slotWidth = 170.0f;
        // The panel is as wide as its slots: five items give 850 units, with slots starting at 0,
        // 170, 340, 510 and 680, each 160 wide with a gap of 10. A category without items gets an
        // empty panel of zero width.
        W::Place(*panel, {0.5f, 0.0f}, {0.0f, 20.0f}, {slotWidth * static_cast<float>(items.size()), 200.0f});
        for (std::size_t i = 0; i < items.size(); ++i) {
            game::Slot* slot =
                ShopSlots::Make("Cloth Slot " + std::to_string(i), panel, static_cast<int>(i),
                                {slotWidth * static_cast<float>(i), 0.0f}, {slotWidth - 10.0f, 200.0f});
            // The item is assigned before the slot is activated, so code that runs on activation
            // finds it in place.
            slot->cloth_SO = items[i];
            ShopThumbnails::Cloth(*items[i], *parts.firefighter);
            slot->gameObject()->SetActive(true);
            ShopSlots::OnPress(*slot, [slot = engine::Ref<game::Slot>(slot)] { slot->SelectCloth(); });
            // Slots are appended in item order, so a slot's place in the list equals the index
            // passed to Make.
            links[at].slots->emplace_back(slot);
        }
        panel->SetActive(false);
        // Panels are added in category order, which makes the position in `equipments` the
        // category number.
        shop->equipments.emplace_back(panel);

        // All seven buttons carry the same object name; they are told apart by their index in
        // clothCategoryButtons. The built-in caption is left empty because the name gets its own
        // label beside the icon.
        engine::Button* category =
            W::Button(game::CharacterCustomization::kCategoryControl, overview, "", W::kButton);
        W::Place(*category->gameObject(), {0.0f, 1.0f}, {0.0f, -76.0f * static_cast<float>(c)},
                 {200.0f, 70.0f});
        engine::Image* icon = W::Panel("Icon", category->gameObject(), engine::Color::White());
        W::Place(*icon->gameObject(), {0.0f, 0.5f}, {6.0f, 0.0f}, {58.0f, 58.0f});
        icon->preserveAspect = true;
        engine::TextLabel* caption =
            W::Label("Name", category->gameObject(), kCategoryCaptions[at], 20.0f, W::Align::Left);
        W::Place(*caption->gameObject(), {0.0f, 0.5f}, {72.0f, 0.0f}, {124.0f, 40.0f});
        *links[at].icon = icon;
        const engine::Ref<SceneObject> held = panel;
        // Both the panel handle and `c` are captured by value, so each button keeps its own
        // category after the loop moves on.
        category->onClick.AddListener([self, held, c] {
            self->ShowCategory(held.Get());
            self->ChangeClothCategory(c);
        });
        parts.clothCategoryButtons[at] = category;
    }
    // Must come before the next statement, which dereferences the NavigationGroup that Controls
    // puts on the view.
    Controls(view, *shop, parts);
    view->GetComponent<engine::NavigationGroup>()->firstSelected =
        parts.clothCategoryButtons[CharacterPart_SO::MASK].Get();
    StatisticsPanel(view, *shop);
    ShopCamera(parts, *shop);
    view->SetActive(false);
}

} // namespace content
