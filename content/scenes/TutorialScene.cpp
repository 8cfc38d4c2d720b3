#include "content/scenes/TutorialScene.h"

#include "content/art/IconSprites.h"
#include "content/menu/MenuWidgets.h"
#include "content/models/CityModels.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/FireTemplates.h"
#include "content/templates/FirefighterTemplate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/fire/FlammableObject.h"
#include "game/firefighter/Abilities.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/Tutorial.h"
#include "game/missions/TutorialGuide.h"
#include "game/missions/UIWinScript.h"
#include "game/progression/CharacterPart_SO.h"
#include "game/truck/CarInteraction.h"
#include "game/ui/UIManager.h"

#include <string>

namespace content {

namespace {

constexpr float kYardSize = 44.0f;

/// Scene values of the firefighter's survival in the yard: the smoke reaches half as far as in the
/// city and chokes harder, so standing by the bin visibly costs air within a few seconds.
constexpr float kSmokeReach = 6.0f;
constexpr float kSmokeDamage = 6.0f;
/// Size the lesson's fire counts as: its put-out threshold is a fifth of it.
constexpr float kLessonFireSize_m = 4.0f;
/// Half the side of the flames' heat around the bin: standing in it burns.
constexpr float kHeatHalfSide_m = 1.8f;
/// The task panel grown to hold the lesson's checklist, one row per step.
constexpr float kPanelHeight = 300.0f;
constexpr float kRowTop = -110.0f;
constexpr float kRowHeight = 26.0f;

// Four panels, each drawn and given a collider of the same size, close the yard on every side.
void Fence() {
    engine::SceneObject* fence = engine::SceneObject::Create("Fence");
    const auto wood = ModelKit::Paint(Palette::kWood);
    // One metre in from the edge of the ground: 44 * 0.5 - 1 = 21.
    const float half = kYardSize * 0.5f - 1.0f;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        // Sides 0 to 3 land at +z, +x, -z and -x. Each panel is 42 m long, reaching from -21 to
        // 21, so neighbours meet at the corners. With a height of 1.2 m and a centre at 0.6 m,
        // they stand on the ground.
        const float sign = side < 2 ? 1.0f : -1.0f;
        const engine::Vector3 centre =
            alongX ? engine::Vector3(0, 0.6f, sign * half) : engine::Vector3(sign * half, 0.6f, 0);
        const engine::Vector3 size = alongX ? engine::Vector3(kYardSize - 2.0f, 1.2f, 0.2f)
                                            : engine::Vector3(0.2f, 1.2f, kYardSize - 2.0f);
        engine::SceneObject* panel = ModelKit::Solid(fence, "Fence Panel", ModelKit::Box(size), wood, centre);
        panel->AddComponent<engine::BoxCollider>()->SetSize(size);
    }
}

/// The flames' heat round the bin: a trigger tagged "Fire" that water sweeps pass through.
void Heat(engine::SceneObject* bin) {
    bin->SetTag("Fire");
    engine::SceneObject* heat = engine::SceneObject::Create("Flames Heat", bin);
    heat->SetTag("Fire");
    heat->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    heat->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto* box = heat->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f * kHeatHalfSide_m, 2.0f, 2.0f * kHeatHalfSide_m});
    box->SetIsTrigger(true);
}

/// The starting kit's protection (item 0 of every category) and the yard's smoke.
void Survival(const PlayerRigParts& player, const GameContent& content) {
    auto* survival = player.firefighter->GetComponent<game::GlobalResistance>();
    if (!survival) {
        return;
    }
    survival->fireResistance = survival->thermalInsulation = 0.0f;
    survival->oxygenFiltering = survival->oxygenReserve = 0.0f;
    for (const auto& category : content.data.clothing.categories) {
        if (category.empty()) {
            continue;
        }
        const game::CharacterPart_SO& item = *category.front();
        survival->fireResistance += item.fireResistance;
        survival->thermalInsulation += item.thermalInsulation;
        survival->oxygenFiltering += item.oxygenFiltering;
        survival->oxygenReserve += item.oxygenReserve;
    }
    survival->maxDistance = kSmokeReach;
    survival->OXYGEN_DAMAGE = kSmokeDamage;
}

void MoveDown(const engine::Ref<engine::SceneObject>& widget, float by) {
    if (widget) {
        engine::RectTransform& place = engine::RectTransform::Ensure(*widget);
        place.SetAnchoredPosition(place.anchoredPosition() - engine::Vector2(0.0f, by));
    }
}

/// The task panel as the lesson's checklist (title, count, bar, a row per step), the prompt banner
/// above the thumbs' controls, and the completion window's title.
void LessonPanel(const PlayerRigParts& player, game::TutorialGuide& guide) {
    game::UIManager& hud = *player.hud.manager;
    engine::SceneObject* panel = hud.questRoot.Get();
    engine::RectTransform& frame = engine::RectTransform::Ensure(*panel);
    const float grown = kPanelHeight - frame.sizeDelta.y;
    frame.sizeDelta.y = kPanelHeight;
    // The card and the folded description tell of a mission; the lesson has none.
    for (const char* unused : {"Quest Complexity", "Quest Distance", "Quest Cash", "Quest Name",
                               "Description Handle", "Description"}) {
        if (engine::Transform* child = panel->transform()->Find(unused)) {
            child->gameObject()->SetActive(false);
        }
    }
    for (int row = 0; row < game::TutorialPrompts::kStepCount; ++row) {
        const float y = kRowTop - kRowHeight * static_cast<float>(row);
        engine::Image* mark =
            MenuWidgets::Icon(panel, IconSprites::kCountdownRing, {0.0f, 1.0f}, {16.0f, y}, {20.0f, 20.0f});
        engine::TextLabel* label = MenuWidgets::Label("Lesson Step " + std::to_string(row + 1), panel, "",
                                                      19.0f, engine::TextLabel::Alignment::Left);
        MenuWidgets::Place(*label->gameObject(), {0.0f, 1.0f}, {46.0f, y + 2.0f}, {340.0f, 24.0f});
        guide.checklistMarks.emplace_back(mark);
        guide.checklistLabels.emplace_back(label);
    }
    guide.doneMark = IconSprites::Of(IconSprites::kTick);
    guide.openMark = IconSprites::Of(IconSprites::kCountdownRing);

    // The gauges and their warning keep their places under the grown panel.
    MoveDown(player.hud.healthGroup->gameObject(), grown);
    MoveDown(player.hud.oxygenGroup->gameObject(), grown);
    if (player.feedback && player.feedback->lowAirWarning) {
        MoveDown(player.feedback->lowAirWarning->gameObject(), grown);
    }

    engine::SceneObject* root = player.hud.canvas->gameObject();
    engine::Image* banner = MenuWidgets::Panel("Lesson Prompt", root, {0.05f, 0.07f, 0.1f, 0.8f});
    MenuWidgets::Place(*banner->gameObject(), {0.5f, 0.0f}, {0.0f, 150.0f}, {640.0f, 60.0f});
    banner->raycastTarget = false;
    engine::TextLabel* text = MenuWidgets::Caption(banner->gameObject(), "", 22.0f);
    text->color = engine::Color::White();
    guide.prompt = text;
    guide.promptBanner = banner->gameObject();
    PlayerRig::UnderTheMenus(player.hud, *banner->gameObject());

    engine::SceneObject* window = player.hud.results->WinUI.Get();
    if (engine::Transform* title = window->transform()->Find("Title")) {
        title->gameObject()->GetComponent<engine::TextLabel>()->text = "TUTORIAL COMPLETE";
    }
}

} // namespace

TutorialSceneParts TutorialScene::Build(const GameContent& content) {
    engine::ConstructionScope scope;
    TutorialSceneParts parts;
    SceneKit::Ground(kYardSize, Palette::kConcrete);
    SceneKit::Sun();
    FireTemplates::MakeFlameEngine();
    Fence();

    engine::SceneObject* firefighter = FirefighterTemplate::Build(true);
    firefighter->transform()->SetPosition({0.0f, 0.95f, -8.0f});
    parts.player = PlayerRig::Build(firefighter, content.data);
    FireTemplates::MakeIconParent(parts.player.camera->transform());

    parts.truck = engine::Instantiate(content.data.trucks.trucks.front()->truckTemplate, {-7.0f, 0.0f, -4.0f},
                                      engine::QuaternionMath::Euler(0.0f, 0.0f, 0.0f));

    engine::SceneObject* bin = CityModels::TrashBin();
    bin->SetName("Burning Bin");
    bin->transform()->SetPosition({4.0f, 0.0f, 8.0f});
    auto* fire = bin->AddComponent<Cindral::FlammableObject>();
    fire->setThisOnFireOnStart = true;
    fire->burnOutStart_s = 600.0f;
    // Sized as a bigger fire than the bin's own measure, so putting it out takes a few seconds of
    // steady water and the player sees the ring over it fill.
    fire->customizeSize = true;
    fire->customApproxSize = kLessonFireSize_m;
    Heat(bin);
    parts.burning = bin;
    Survival(parts.player, content);

    engine::SceneObject* icons = engine::SceneObject::Create("Tutorial Icons");
    engine::SceneObject* icon =
        engine::Instantiate(FireTemplates::kFireIcon, bin->transform()->position(),
                            engine::QuaternionMath::Euler(0.0f, 0.0f, 0.0f), icons->transform());
    // Made here rather than by the burning bin, so it is given the UI camera here as well.
    icon->GetComponentInChildren<engine::Canvas>(true)->worldCamera = parts.player.uiCamera;

    auto* tutorial = engine::SceneObject::Create("Tutorial")->AddComponent<game::Tutorial>();
    tutorial->flamableObject = bin;
    tutorial->iconsParent = icons->transform();
    tutorial->completeWindow = parts.player.hud.results->WinUI;
    tutorial->InvokeFireIcon();
    parts.tutorial = tutorial;

    auto* guide = tutorial->gameObject()->AddComponent<game::TutorialGuide>();
    guide->firefighter = firefighter->GetComponent<game::Abilities>();
    guide->fire = fire;
    guide->hoseButton = parts.player.hud.manager->hoseImage;
    guide->waterButton = parts.player.hud.manager->waterImage->GetComponent<game::CarInteraction>();
    LessonPanel(parts.player, *guide);
    parts.guide = guide;
    return parts;
}

} // namespace content
