/*
 * Carries the player's chosen quest, clothes and truck from the menu into the city and applies
 * them there. The object survives scene loads and polls the active scene in each physics step.
 * When it meets a city it has not set up, it looks up the firefighter's parts, dresses him, adds
 * up the protection totals in GlobalResistance, starts the quest and spawns the truck. The main
 * menu clears the equipped flag, so the next city is set up again.
 */
#include "game/missions/Inventory.h"

#include "engine/core/World.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/firefighter/Abilities.h"
#include "game/missions/GameManager.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/UIWinScript.h"
#include "packages/analytics/Analytics.h"

namespace game {

namespace {
int ActiveBuildIndex() {
    const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    // -1 equals neither the menu nor the city index, so FixedUpdate does nothing without an active
    // scene.
    return active ? active->buildIndex() : -1;
}
} // namespace

void Inventory::Awake() {
    const std::vector<Inventory*> inventories = engine::Find::ObjectsOfType<Inventory>();
    // A lone inventory is kept across loads. When there are more, the first one found without a
    // chosen quest is destroyed, which may be this one, and the one carrying the selection stays.
    if (inventories.size() < 2) {
        engine::SceneManager::Get().DontDestroyOnLoad(gameObject());
        return;
    }
    for (Inventory* inventory : inventories) {
        if (!inventory->selectedQuest) {
            engine::Destroy(inventory);
            return;
        }
    }
}

void Inventory::FixedUpdate() {
    const int scene = ActiveBuildIndex();
    if (scene == GameManager::MAIN_MENU && alreadyEquiped) {
        alreadyEquiped = false;
        return;
    }
    // A city loaded afresh (a restarted mission) is a new scene with a new firefighter, so it is set
    // up too; the city set up already is not.
    const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    // Compares scene handles, as a reloaded city has the same build index. If handle 7 was set up
    // and the active city is now 9, the set-up runs again even though alreadyEquiped is still
    // true. A negative stored handle means none was recorded.
    const bool freshCity = equippedScene_ >= 0 && active && active->handle() != equippedScene_;
    if (scene != GameManager::OPEN_WORLD || (alreadyEquiped && !freshCity)) {
        return;
    }
    SetUpOpenWorld();
}

void Inventory::SetUpOpenWorld() {
    const engine::Ref<engine::SceneObject> firefighter = engine::Find::WithTag("FireFighter");
    // Must come before the lookups below, which all search under player.
    player = firefighter->GetComponent<Abilities>();
    torso = ChildRenderer(CharacterPart_SO::kOldTorsoModel);
    newTorso = ChildRenderer(CharacterPart_SO::kNewTorsoModel);
    legs = ChildRenderer(CharacterPart_SO::kOldLegsModel);
    newLegs = ChildRenderer(CharacterPart_SO::kNewLegsModel);
    oxigenCylinder = ChildRenderer("Sk_Firefighter_Respiratory_system.balon");
    gloves = ChildRenderer("Standart_gloves");
    boots = ChildRenderer("Standart_boots");
    helm = ChildRenderer(CharacterPart_SO::kTexturedHelmetModel);
    engine::SceneObject* spawnPlace = engine::Find::ByName("Spawn Place");
    carSpawner = spawnPlace ? spawnPlace->transform() : nullptr;
    resistance = engine::Find::ObjectOfType<GlobalResistance>();
    // AssignClothes only adds, so the totals have to start from zero or earlier values would count
    // on top of the worn set.
    resistance->fireResistance = 0.0f;
    resistance->thermalInsulation = 0.0f;
    resistance->oxygenFiltering = 0.0f;
    resistance->oxygenReserve = 0.0f;

    AssignClothes(*maskTemplate, Child(maskTemplate->RefTitle()), nullptr);
    AssignClothes(*oxygen_cylinderTemplate, nullptr, MaterialOf(oxigenCylinder));
    const std::string& helmet = helmetsTemplate->RefTitle();
    // Only the textured helmet gets its material changed; other helmets are just switched on. The
    // condition also keeps helm from being dereferenced when another helmet is worn.
    AssignClothes(*helmetsTemplate, Child(helmet),
                  helmet == CharacterPart_SO::kTexturedHelmetModel ? MaterialOf(helm) : nullptr);
    // Any title other than the old model's selects the new torso; the legs below follow the same
    // rule.
    if (torsoTemplate->RefTitle() == CharacterPart_SO::kOldTorsoModel) {
        AssignClothes(*torsoTemplate, Child(CharacterPart_SO::kOldTorsoModel), MaterialOf(torso));
    } else {
        AssignClothes(*torsoTemplate, Child(CharacterPart_SO::kNewTorsoModel), MaterialOf(newTorso));
    }
    if (legsTemplate->RefTitle() == CharacterPart_SO::kOldLegsModel) {
        AssignClothes(*legsTemplate, Child(CharacterPart_SO::kOldLegsModel), MaterialOf(legs));
    } else {
        AssignClothes(*legsTemplate, Child(CharacterPart_SO::kNewLegsModel), MaterialOf(newLegs));
    }
    // Boots and gloves, like the cylinder, have no model to switch on here and only receive a new
    // texture.
    AssignClothes(*bootsTemplate, nullptr, MaterialOf(boots));
    AssignClothes(*glovesTemplate, nullptr, MaterialOf(gloves));

    QuestRun();
    engine::Instantiate(equipedCar->truckTemplate, carSpawner->position(), carSpawner->rotation(),
                        carSpawner.Get());
    // Set once everything is in place, together with the scene's handle, so later steps skip this
    // city.
    alreadyEquiped = true;
    const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    equippedScene_ = active ? active->handle() : -1;
}

void Inventory::QuestRun() {
    const engine::Ref<Abilities> firefighter = engine::Find::ObjectOfType<Abilities>();
    UIWinScript::Instance()->player = firefighter;
    // A quest must have been selected by now, as its index is read without a check.
    QuestSystem::Instance()->GetQuest(selectedQuest->questIndex, firefighter->transform());
    analytics::Analytics::AddProgressionEvent(analytics::ProgressionStatus::Start, kSelectQuestEvent);
}

// Either target may be null: no material means no texture change, and no object means nothing to
// switch on. The protection values count in both cases, so each of the seven worn parts adds to
// the totals.
void Inventory::AssignClothes(const CharacterPart_SO& cloth_SO, engine::SceneObject* clothGO,
                              const std::shared_ptr<engine::Material>& material) {
    if (material) {
        material->SetTexture(kBaseMap, cloth_SO.Texture());
    }
    if (clothGO) {
        clothGO->SetActive(true);
    }
    resistance->fireResistance += cloth_SO.fireResistance;
    resistance->thermalInsulation += cloth_SO.thermalInsulation;
    resistance->oxygenFiltering += cloth_SO.oxygenFiltering;
    resistance->oxygenReserve += cloth_SO.oxygenReserve;
}

// Gives null when the child is missing, so a caller must know the part exists before passing the
// result to MaterialOf.
engine::Ref<engine::Renderer> Inventory::ChildRenderer(const char* childName) const {
    engine::SceneObject* child = Child(childName);
    return child ? child->GetComponent<engine::Renderer>() : nullptr;
}

engine::SceneObject* Inventory::Child(const std::string& childName) const {
    engine::Transform* child = player->transform()->Find(childName);
    return child ? child->gameObject() : nullptr;
}

std::shared_ptr<engine::Material> Inventory::MaterialOf(const engine::Ref<engine::Renderer>& renderer) {
    return renderer->material();
}

} // namespace game
