#include "game/truck/WaterTool.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/missions/FiredObject.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

/// A fire thinned to this many particles or fewer is out.
constexpr int kOutParticles = 4;
constexpr int kReduction = 2;

} // namespace

void WaterTool::Start() {
    water = GetComponent<engine::ParticleSystem>();
    collisionEvents.clear();
    engine::Log::Debug("Water tool ready on {}", name());
}

void WaterTool::OnParticleCollision(engine::SceneObject& other) {
    if (water) {
        water->GetCollisionEvents(other, collisionEvents);
    }
    if (!other.CompareTag("Fire")) {
        return;
    }
    // A fire volume whose flames are drawn elsewhere is put out by the extinguishing rule instead;
    // without this, every drop hitting one would raise a missing-reference error.
    engine::ParticleSystem* flames = other.GetComponentInChildren<engine::ParticleSystem>();
    if (!flames) {
        return;
    }
    engine::ParticleSystem& fire = *flames;
    if (currentTime >= timeOffsetMax) {
        if (fire.main.maxParticles > 1) {
            fire.main.maxParticles -= kReduction;
        }
        currentTime = 0.0f;
    } else {
        currentTime += engine::Time::deltaTime();
    }
    if (fire.main.maxParticles > kOutParticles) {
        return;
    }
    other.SetActive(false);
    currentIteration += 1;
    UIManager& hud = *UIManager::Instance();
    hud.ChangeQuestIteration(currentIteration);
    QuestSystem& quests = *QuestSystem::Instance();
    if (!quests.currentQuest || currentIteration < quests.currentQuest->iterations) {
        return;
    }
    FiredObject& site = *quests.currentQuest->firedObject;
    site.questCompleted = true;
    site.FogDisable();
    currentIteration = 0;
    hud.EnableQuestWinUI();
}

} // namespace game
