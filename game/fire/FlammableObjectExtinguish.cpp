#include "game/fire/FlammableObject.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/render/FirePropertyNames.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/GameManager.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/UIManager.h"

namespace Cindral {

namespace fx = engine::fire_effect;

using engine::Vector3;

namespace {

// Below this radius there is no put-out area.
constexpr float kMinPutOutRadius = 0.05f;
// A dragged area's centre moves this share of the way toward the hit each dose.
constexpr float kDragShare = 0.2f;
// How far a hit may poke out of the area and still count as inside it. Dragging toward a steady hit
// only ever closes the gap by a share of what is left, so without this a jet held still just off the
// area's centre would stop the area growing for good.
constexpr float kEdgeTolerance = 0.001f;
constexpr float kIconShrinkStep = 0.1f;

} // namespace

void FlammableObject::IncrementalExtinguish(const Vector3& position, float startRadius,
                                            float radiusIncrement) {
    if (!onFire) {
        return;
    }
    curBackSpreadCoolDown_s = backSpreadCoolDown_s;

    const Vector3 center = putOutAreaCenter;
    const float radius = putOutRadius;
    const float distance = engine::VectorMath::Distance(center, position);
    if (radius < kMinPutOutRadius || distance - radius > 2.0f * startRadius) {
        putOutAreaCenter = position;
        putOutRadius = startRadius;
    } else if (distance > radius - startRadius + kEdgeTolerance) {
        // The hit pokes out of the area: pull the area toward it and grow it by as much as it moved.
        const Vector3 target =
            engine::VectorMath::MoveTowards(center, position, distance + startRadius - radius);
        putOutAreaCenter = center + (target - center) * kDragShare;
        putOutRadius = radius + engine::VectorMath::Distance(center, putOutAreaCenter);
    } else {
        putOutRadius = radius + radiusIncrement;
    }

    for (const auto& fire : fires) {
        if (engine::VisualEffect* effect = fire.Get()) {
            effect->SetFloat(fx::kPutOutAreaRadius, putOutRadius);
            effect->SetVector3(fx::kPutOutAreaCenter, putOutAreaCenter);
        }
    }
    if (!fires.empty()) {
        if (engine::VisualEffect* first = fires.front().Get()) {
            first->SetVector3(fx::kSteamPos, position);
            first->SendEvent(fx::kSteamBurst);
        }
    }
    if (engine::SceneObject* icon = fireIcon.Get(); icon && icon->transform()->childCount() > 0) {
        // The mark shrinks under steady water and snaps back, so the player sees the hits land.
        engine::Transform* mark = icon->transform()->GetChild(0);
        const Vector3 scale = mark->localScale();
        mark->SetLocalScale(scale.x > 0.0f ? scale - Vector3(kIconShrinkStep) : Vector3(1.0f));
    }

    if (putOutRadius <= approxSize / 5.0f) {
        return;
    }
    if (onFireTimer >= burnOutStart_s) {
        // A dying fire only goes a little faster under water; it was counted already, or never can be.
        onFireTimer += radiusIncrement * 0.25f * engine::Time::fixedDeltaTime();
        return;
    }
    onFireTimer = burnOutStart_s + 0.1f;
    extinguished = true;
    if (auto* collider = GetComponent<engine::Collider>()) {
        collider->SetIsTrigger(false);
    }
    CountForMission();
}

void FlammableObject::CountForMission() {
    game::QuestSystem& quests = *game::QuestSystem::Instance();
    game::UIManager& hud = *game::UIManager::Instance();
    quests.currentIterations += 1;
    hud.TaskItterationTextPulse();
    if (fireIcon) {
        engine::Destroy(fireIcon);
    }
    hud.ChangeQuestIteration(quests.currentIterations);
    // The tutorial watches `extinguished` itself.
    if (engine::SceneManager::Get().GetActiveScene()->buildIndex() ==
        game::GameManager::SceneIndexes::TUTORIAL) {
        return;
    }
    if (!quests.currentQuest || quests.currentIterations < quests.currentQuest->iterations) {
        return;
    }
    game::FiredObject& site = *quests.currentQuest->firedObject;
    site.questCompleted = true;
    site.FogDisable();
    quests.currentIterations = 0;
    hud.EnableQuestWinUI();
}

void FlammableObject::BackSpread() {
    if (putOutRadius > 0.0f && curBackSpreadCoolDown_s < 0.0f) {
        putOutRadius -= engine::Time::deltaTime() * fireSpread * 0.01f;
    } else if (putOutRadius > 0.0f && curBackSpreadCoolDown_s > 0.0f) {
        curBackSpreadCoolDown_s -= engine::Time::deltaTime();
    }
}

float FlammableObject::FireStrength() const {
    if (extinguished) {
        return 0.0f;
    }
    const float putOutSize = approxSize / 5.0f;
    if (putOutRadius < kMinPutOutRadius || putOutSize <= 0.0f) {
        return 1.0f;
    }
    return 1.0f - engine::Mathf::Clamp01(putOutRadius / putOutSize);
}

} // namespace Cindral
