#include "content/scenes/TutorialScene.h"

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
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/fire/FlammableObject.h"
#include "game/missions/Tutorial.h"
#include "game/missions/UIWinScript.h"

namespace content {

namespace {

constexpr float kYardSize = 44.0f;

void Fence() {
    engine::SceneObject* fence = engine::SceneObject::Create("Fence");
    const auto wood = ModelKit::Paint(Palette::kWood);
    const float half = kYardSize * 0.5f - 1.0f;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float sign = side < 2 ? 1.0f : -1.0f;
        const engine::Vector3 centre =
            alongX ? engine::Vector3(0, 0.6f, sign * half) : engine::Vector3(sign * half, 0.6f, 0);
        const engine::Vector3 size = alongX ? engine::Vector3(kYardSize - 2.0f, 1.2f, 0.2f)
                                            : engine::Vector3(0.2f, 1.2f, kYardSize - 2.0f);
        engine::SceneObject* panel = ModelKit::Solid(fence, "Fence Panel", ModelKit::Box(size), wood, centre);
        panel->AddComponent<engine::BoxCollider>()->SetSize(size);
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
    parts.burning = bin;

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
    return parts;
}

} // namespace content
