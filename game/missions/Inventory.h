#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Singleton.h"
#include "game/progression/CharacterPart_SO.h"
#include "game/progression/Firetruck_SO.h"

#include <memory>

namespace game {

struct Quest;
class Abilities;
class GlobalResistance;

/// Carries the player's choices from the main menu into the open world (the mission, the truck,
/// the clothing) and, once per visit of the open world, dresses the firefighter, starts the
/// mission and spawns the truck. Survives scene changes.
class Inventory : public Singleton<Inventory> {
public:
    /// Texture property of the firefighter's materials that takes a clothing item's texture.
    static constexpr const char* kBaseMap = "_BaseMap";
    /// Progression name reported when a chosen mission begins.
    static constexpr const char* kSelectQuestEvent = "SelectQuest";

    /// Reward multiplier of the equipped truck.
    float currentEarning = 0.0f;
    /// The firefighter's abilities, on the object tagged "FireFighter" in the open world.
    engine::Ref<Abilities> player;
    /// The equipped truck; its template is spawned in the open world.
    std::shared_ptr<Firetruck_SO> equipedCar;
    /// The mission chosen in the main menu.
    std::shared_ptr<Quest> selectedQuest;
    /// The equipped clothing item of each kind; the two `new…` ones are not read here.
    std::shared_ptr<CharacterPart_SO> maskTemplate, oxygen_cylinderTemplate, helmetsTemplate, torsoTemplate,
        newTorsoTemplate, legsTemplate, newLegsTemplate, glovesTemplate, bootsTemplate;
    /// The firefighter's body-part renderers, looked up when the open world starts.
    engine::Ref<engine::Renderer> torso, newTorso, legs, newLegs, oxigenCylinder, gloves, boots, helm;
    /// The firefighter's survival component; its four protection totals are the worn items' sums.
    engine::Ref<GlobalResistance> resistance;
    /// Where the truck is spawned (the object named "Spawn Place").
    engine::Ref<engine::Transform> carSpawner;
    /// The open-world set-up has run for this visit.
    bool alreadyEquiped = false;

    /// Survives scene changes while it is the only inventory; a later one that comes with the menu
    /// removes the first inventory that holds no mission.
    void Awake() override;
    /// Runs the open-world set-up once per visit and re-arms it in the main menu.
    void FixedUpdate() override;

    /// Starts the selected mission at the firefighter and reports the mission start.
    void QuestRun();
    /// Puts the item's texture on `material` and shows `clothGO`, each when given, and adds the
    /// item's four protection values to `resistance`.
    void AssignClothes(const CharacterPart_SO& cloth_SO, engine::SceneObject* clothGO,
                       const std::shared_ptr<engine::Material>& material);

private:
    void SetUpOpenWorld();
    engine::Ref<engine::Renderer> ChildRenderer(const char* childName) const;
    engine::SceneObject* Child(const std::string& childName) const;
    static std::shared_ptr<engine::Material> MaterialOf(const engine::Ref<engine::Renderer>& renderer);

    /// The open-world scene the set-up ran in; -1 before it ran.
    int equippedScene_ = -1;
};

} // namespace game
