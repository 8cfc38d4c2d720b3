/*
 * Assembles the truck shop's view, slots, controls and camera, and stores references to them in
 * one CarCustomization, whose methods the buttons then call. Build registers templates first,
 * makes the slots next, and then lets Controls, Statistics and ShopCamera fill in further fields
 * of the shop. MainMenuSceneParts carries data both ways: the truck corner and the display spot
 * must exist before Build, and the shop and five of its buttons are written back. The view is left
 * hidden at the end.
 */
#include "content/menu/TruckShopBuilder.h"

#include "content/data/GameData.h"
#include "content/menu/DisplayLampsOff.h"
#include "content/menu/MainMenuScene.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/ShopSlots.h"
#include "content/menu/ShopThumbnails.h"
#include "content/models/TruckModel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "game/truck/CarPreparations.h"
#include "packages/vehicle/VehicleController.h"

#include <algorithm>
#include <string>

namespace content {

namespace {

using engine::SceneObject;
using W = MenuWidgets;

/// A truck body that stands still on display: the model with the components the shop and the truck
/// code expect on a truck, on a kinematic body.
SceneObject* DisplayTruck(int model) {
    SceneObject* root = TruckModel::Build(model);
    root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    root->AddComponent<vehicle::VehicleController>();
    auto* truck = root->AddComponent<game::CarPreparations>();
    // These parts are found by name, so the strings must match the names TruckModel gives its
    // children.
    truck->doors = {root->transform()->Find("Door Left"), root->transform()->Find("Door Right")};
    truck->hose = root->transform()->Find("Hose Point");
    SceneObject* camera = engine::SceneObject::Create("Truck Camera", root);
    truck->tpsCamera = camera->AddComponent<camera_rig::OrbitCamera>();
    // The camera starts inactive, so a truck put on display does not bring a running camera with
    // it.
    camera->SetActive(false);
    return root;
}

// Goes through the catalogue and adds a display truck for those template names the registry lacks.
// A template registered earlier is kept, so this has to run after any fuller truck has been
// registered.
void RegisterMissingTemplates(const TruckCatalogue& catalogue) {
    engine::TemplateRegistry& templates = engine::TemplateRegistry::Get();
    for (std::size_t i = 0; i < catalogue.trucks.size(); ++i) {
        const std::string& name = catalogue.trucks[i]->truckTemplate.name();
        if (!templates.Has(name)) {
            // The model list may be shorter than the truck list; a truck beyond its end uses its
            // own index. With models {2, 0} and three trucks the numbers are 2, 0 and 2.
            const int model = i < catalogue.models.size() ? catalogue.models[i] : static_cast<int>(i);
            // The factory runs after this loop has moved on, so it holds its own copy of the model
            // number.
            templates.Register(name, [model] { return DisplayTruck(model); });
        }
    }
}

/// A statistic row: text, bar from 0 to `max` and the difference badge beside it.
void StatisticRow(SceneObject* panel, int row, float max, engine::Ref<engine::TextLabel>& text,
                  engine::Ref<engine::Slider>& bar, engine::Ref<engine::TextLabel>& difference) {
    // Rows are 62 apart and 56 high: row 0 sits at -12 and row 4 at -260, which lets five rows fit
    // in the panel's height of 330. A sixth would need a taller panel.
    SceneObject* line = W::Node("Statistic " + std::to_string(row), panel);
    W::Place(*line, {0.5f, 1.0f}, {0.0f, -12.0f - 62.0f * static_cast<float>(row)}, {356.0f, 56.0f});
    engine::TextLabel* label = W::Label("Text", line, "", 20.0f, W::Align::Left);
    W::Place(*label->gameObject(), {0.0f, 1.0f}, {0.0f, 0.0f}, {270.0f, 28.0f});
    // The three reference parameters are fields of the shop; assigning them here is what connects
    // the row to it.
    text = label;
    engine::Slider* slider = W::Bar("Bar", line, 0.0f, max, W::kAccent, false);
    W::Place(*slider->gameObject(), {0.0f, 1.0f}, {0.0f, -34.0f}, {270.0f, 12.0f});
    bar = slider;
    engine::Image* badge = W::Panel("Difference", line, {0.0f, 1.0f, 0.0f, 1.0f});
    W::Place(*badge->gameObject(), {1.0f, 1.0f}, {0.0f, -8.0f}, {78.0f, 34.0f});
    // The badge turns green or red with the difference; dark figures read on both.
    difference = W::Caption(badge->gameObject(), "", 20.0f);
    difference->color = W::kInk;
    // The badge stays hidden until there is a difference to show.
    badge->gameObject()->SetActive(false);
}

// Finds the largest value of each statistic over the whole catalogue, then builds five rows scaled
// to those values. Scaling to the catalogue keeps the bars comparable from one truck to the next.
void Statistics(SceneObject* view, const TruckCatalogue& catalogue, game::CarCustomization& shop) {
    // Starting at 1 keeps a bar's upper end above zero even for an empty catalogue or one whose
    // values are all zero.
    float speed = 1.0f, torque = 1.0f, steering = 1.0f, power = 1.0f, earning = 1.0f;
    for (const auto& truck : catalogue.trucks) {
        speed = std::max(speed, static_cast<float>(truck->speed));
        torque = std::max(torque, static_cast<float>(truck->Torque));
        steering = std::max(steering, static_cast<float>(truck->carSteernig));
        power = std::max(power, static_cast<float>(truck->hp));
    }
    for (const float value : catalogue.earningValues) {
        earning = std::max(earning, value);
    }
    // The best truck fills four fifths of a bar, so every bar reads as a comparison.
    constexpr float kHeadroom = 1.25f;
    engine::Image* panel = W::Panel("Truck Statistics", view, W::kPanel);
    W::Place(*panel->gameObject(), {1.0f, 1.0f}, {-20.0f, -90.0f}, {380.0f, 330.0f});
    SceneObject* rows = panel->gameObject();
    // With a best power of 400 the bar runs to 500, so that truck fills 0.8 of it and one of 200
    // fills 0.4. The row number sets only the place in the panel; the three fields decide what the
    // row shows.
    StatisticRow(rows, 0, power * kHeadroom, shop.horsePowerText, shop.horsePowerSlider,
                 shop.horsePowerPercentTMP);
    StatisticRow(rows, 1, torque * kHeadroom, shop.torqueText, shop.torqueSlider, shop.torquePercentTMP);
    StatisticRow(rows, 2, speed * kHeadroom, shop.maxSpeedText, shop.maxSpeedSlider, shop.maxSpeedPercentTMP);
    StatisticRow(rows, 3, steering * kHeadroom, shop.steeringText, shop.steeringSlider,
                 shop.SteeringPercentTMP);
    StatisticRow(rows, 4, earning * kHeadroom, shop.coinIncreaseText, shop.coinIncreaseSlider,
                 shop.coinIncreasePercentTMP);
    // The shop gets the whole panel as well as the single texts and bars.
    shop.carStats = rows;
}

// Makes a button and places it in one step; the position is an offset from the given anchor of the
// parent, so negative x moves in from a right edge.
engine::Button* Control(SceneObject* view, const std::string& name, const std::string& text,
                        engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                        engine::Color color) {
    engine::Button* button = W::Button(name, view, text, color);
    W::Place(*button->gameObject(), anchor, position, size);
    return button;
}

// Creates the buttons and the notice, connects them to the shop and hands some of them to parts.
// The buttons that take turns share a place, and the shop receives their objects so that it can
// switch them.
void Controls(SceneObject* view, SceneObject* list, game::CarCustomization& shop, MainMenuSceneParts& parts) {
    // The listeners run long after this function has returned, so they capture this reference by
    // value and not the parameter.
    const engine::Ref<game::CarCustomization> self = &shop;
    const engine::Vector2 wide{240.0f, 80.0f};
    engine::Button* prev =
        Control(view, "Previous Truck", "<", {0.0f, 0.0f}, {20.0f, 240.0f}, {100.0f, 80.0f}, W::kButton);
    prev->onClick.AddListener([self] { self->PrevCar(); });
    engine::Button* next =
        Control(view, "Next Truck", ">", {0.0f, 0.0f}, {140.0f, 240.0f}, {100.0f, 80.0f}, W::kButton);
    next->onClick.AddListener([self] { self->NextCar(); });

    engine::Button* buy = Control(view, "Buy Truck", "BUY", {1.0f, 0.0f}, {-20.0f, 120.0f}, wide, W::kAccent);
    // Takes the button's first child to be its caption and moves the text to the top, which leaves
    // the lower part for the price label added next.
    buy->transform()->GetChild(0)->gameObject()->GetComponent<engine::TextLabel>()->alignment = W::Align::Top;
    engine::TextLabel* price = W::Label("Price", buy->gameObject(), "", 28.0f);
    W::Place(*price->gameObject(), {0.5f, 0.0f}, {0.0f, 6.0f}, {220.0f, 40.0f});
    price->color = W::kInk;
    buy->onClick.AddListener([self] { self->BuyCar(); });
    // Buy and use lie on the same spot with the same size. Both start hidden, and only one of them
    // should be active at a time.
    buy->gameObject()->SetActive(false);
    shop.buyButton = buy->gameObject();
    shop.priceTMP = price;

    engine::Button* use =
        Control(view, "Use Truck", "DRIVE THIS", {1.0f, 0.0f}, {-20.0f, 120.0f}, wide, W::kAccent);
    use->onClick.AddListener([self] { self->EquipCar(); });
    use->gameObject()->SetActive(false);
    shop.equipButton = use->gameObject();

    // Hiding the list frees the view to look at the truck; showing it brings the list back.
    engine::Button* back = Control(view, "Hide List", "HIDE LIST", {0.0f, 1.0f}, {20.0f, -90.0f},
                                   {180.0f, W::kThumb}, W::kButton);
    back->onClick.AddListener([self] { self->BackToCategories(); });
    shop.backButton = back->gameObject();
    engine::Button* show =
        Control(view, "Show List", "TRUCKS", {0.0f, 1.0f}, {20.0f, -90.0f}, {180.0f, W::kThumb}, W::kButton);
    // The show listener needs these two objects later, so it gets references of its own instead of
    // the local pointers.
    const engine::Ref<SceneObject> heldList = list, heldBack = back->gameObject();
    show->onClick.AddListener([self, heldList, heldBack] {
        // ShowCategory runs first; the list and its hide button are then switched on here,
        // whatever state it left them in.
        self->ShowCategory();
        heldList->SetActive(true);
        heldBack->SetActive(true);
    });
    // The list is visible at the start, so the button that brings it back is hidden. It occupies
    // the same place as the hide button.
    show->gameObject()->SetActive(false);
    shop.startButton = show->gameObject();

    engine::Button* done =
        Control(view, "Done Trucks", "DONE", {1.0f, 0.0f}, {-20.0f, 20.0f}, wide, W::kButton);
    done->onClick.AddListener([self] { self->ExitMenu(false); });

    engine::Image* notice = W::Modal("Previous Truck Notice", view, {560.0f, 170.0f});
    engine::TextLabel* text =
        W::Label("Text", W::ModalBox(*notice), "Buy the truck before this one first", 26.0f);
    W::Place(*text->gameObject(), {0.5f, 1.0f}, {0.0f, -20.0f}, {520.0f, 60.0f});
    engine::Button* ok = Control(W::ModalBox(*notice), "OK Button", "OK", {0.5f, 0.0f}, {0.0f, 16.0f},
                                 {180.0f, W::kThumb}, W::kAccent);
    const engine::Ref<SceneObject> heldNotice = notice->gameObject();
    ok->onClick.AddListener([heldNotice] { heldNotice->SetActive(false); });
    // The notice has a single button, which therefore serves as both the first selection and the
    // way out.
    W::Navigable(*notice->gameObject(), ok, ok);
    notice->gameObject()->SetActive(false);
    shop.previousPurchaseWasntBought = notice->gameObject();

    // Opens on the first truck of the list; B leaves the shop.
    W::Navigable(*view, nullptr, done);

    // The menu scene gets these five buttons; the hide, show and notice buttons remain known only
    // to the view and the shop.
    parts.truckPrevButton = prev;
    parts.truckNextButton = next;
    parts.truckBuyButton = buy;
    parts.truckUseButton = use;
    parts.truckExitButton = done;
}

void ShopCamera(MainMenuSceneParts& parts, game::CarCustomization& shop) {
    // The focus is a child of the display spot, 1.5 above it, so the camera looks at the truck's
    // body and not at the floor, and the point moves along if the spot is moved.
    SceneObject* focus = engine::SceneObject::Create("Truck Focus", parts.displaySpot.Get());
    focus->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
    SceneObject* camera = engine::SceneObject::Create("Truck Shop Camera");
    auto* orbit = camera->AddComponent<camera_rig::OrbitCamera>();
    orbit->priority = 30;
    orbit->follow = parts.displaySpot->transform();
    orbit->lookAt = focus->transform();
    // From inside the garage, towards its back corner where the truck stands: a heading that puts the
    // camera between the middle of the floor and the truck, never behind the walls around its bay.
    orbit->xAxis.value = 48.0f;
    orbit->orbits = {{{6.0f, 6.0f}, {2.5f, 9.0f}, {0.8f, 7.5f}}};
    // Inactive until the shop is opened, so that it does not compete with the menu's other
    // cameras.
    camera->SetActive(false);
    shop.cam_Car = orbit;
}

} // namespace

void TruckShopBuilder::Build(const GameData& data, MainMenuSceneParts& parts, SceneObject* canvas,
                             SceneObject* roaming) {
    // Comes before the shop component is added, so the shop finds a template for whichever
    // catalogue truck it spawns.
    RegisterMissingTemplates(data.trucks);
    auto* shop = parts.truckCorner->AddComponent<game::CarCustomization>();
    parts.truckShop = shop;
    shop->carSpawner = parts.displaySpot;
    parts.displaySpot->AddComponent<DisplayLampsOff>();
    shop->player = parts.firefighter;
    shop->earningValues = data.trucks.earningValues;

    SceneObject* view = W::Node("Car Selection", canvas);
    W::Stretch(*view);
    shop->carSelection = view;
    shop->playerRoaming = roaming;
    shop->menuLayout = view;

    const float slotWidth = 150.0f;
    const auto& trucks = data.trucks.trucks;
    SceneObject* list = W::Node("Trucks", view);
    // The list is as wide as its slots together: five trucks give 750. Being anchored at the
    // middle, it stays centred for any number of trucks.
    W::Place(*list, {0.5f, 0.0f}, {0.0f, 20.0f}, {slotWidth * static_cast<float>(trucks.size()), 200.0f});
    shop->carPanel = list;
    shop->equipments = {list};
    const engine::Ref<game::CarCustomization> self = shop;
    for (std::size_t i = 0; i < trucks.size(); ++i) {
        // The name makes a second press on the selected truck buy it or put it in use.
        game::Slot* slot = ShopSlots::Make(
            std::string(game::CarCustomization::kCategoryControl) + " " + std::to_string(i), list,
            static_cast<int>(i), {slotWidth * static_cast<float>(i), 0.0f}, {slotWidth - 10.0f, 200.0f});
        // The slot is still inactive here; its truck, shop reference and icon are set before it is
        // activated below.
        slot->firetruck_SO = trucks[i];
        slot->carRef = self;
        const auto& models = data.trucks.models;
        // Uses the same fallback as RegisterMissingTemplates, so the icon and the display body
        // come from the same model. Change both together.
        slot->icon->sprite = ShopThumbnails::Truck(i < models.size() ? models[i] : static_cast<int>(i));
        // Trucks carry no description: their name takes two lines where a clothing item's would be.
        slot->transform()->Find("Description Plate")->gameObject()->SetActive(false);
        slot->gameObject()->SetActive(true);
        ShopSlots::OnPress(*slot, [held = engine::Ref<game::Slot>(slot)] { held->SelectCar(); });
        // Slots are appended in catalogue order, so a slot's place in this list equals its index.
        shop->fireTruckSlots.emplace_back(slot);
    }
    Controls(view, list, *shop, parts);
    Statistics(view, data.trucks, *shop);
    ShopCamera(parts, *shop);
    // Hidden last, once the whole view is built; opening the shop shows it.
    view->SetActive(false);
}

} // namespace content
