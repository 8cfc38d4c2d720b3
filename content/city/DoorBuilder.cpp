#include "content/city/DoorBuilder.h"

#include "content/models/DoorModels.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/missions/Door.h"
#include "game/missions/QA_Door.h"

namespace content {

namespace {

/// The layer rays and sweeps skip, so no camera, jet or walker's look-ahead stops at the volume.
constexpr int kIgnoreRaycastLayer = 2;
static_assert(engine::Physics::IgnoreRaycastLayer == 1 << kIgnoreRaycastLayer);

} // namespace

void DoorBuilder::TapToOpen(engine::SceneObject* door) {
    if (engine::Transform* doorway = door->transform()->Find(DoorModels::kDoorway)) {
        doorway->gameObject()->SetTag(kHouseDoorTag);
    }
    door->AddComponent<game::Door>()->doorTag = kHouseDoorTag;
}

void DoorBuilder::WalkInto(engine::SceneObject* door, float width, float height, float depth) {
    door->SetLayer(kIgnoreRaycastLayer);
    auto* volume = door->AddComponent<engine::BoxCollider>();
    volume->SetSize({width, height, depth});
    volume->SetCenter({0.0f, height * 0.5f, depth * 0.5f});
    volume->SetIsTrigger(true);
    auto* opener = door->AddComponent<game::QA_Door>();
    opener->isAutomatic = true;
    opener->DoubleSidesOpen = true;
    opener->PlayerTag = kWalkerTag;
}

} // namespace content
