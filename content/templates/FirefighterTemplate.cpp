#include "content/templates/FirefighterTemplate.h"

#include "content/models/FirefighterModel.h"
#include "engine/animation/Rig.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Templates.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/Hand_IK.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/GlobalResistance.h"

namespace content {

namespace {

engine::Transform* Descendant(engine::SceneObject& root, const char* name) {
    for (engine::Transform* child : root.GetComponentsInChildren<engine::Transform>(true)) {
        if (child->gameObject()->name() == name) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

engine::SceneObject* FirefighterTemplate::Build(bool startingKit) {
    engine::SceneObject* root = FirefighterModel::Build(startingKit);
    engine::SceneObject* anchor = engine::SceneObject::Create("Player Anchor", root);
    anchor->SetTag(kPlayerTag);

    auto* movement = root->AddComponent<game::MovementInput>();
    movement->groundCheck = Descendant(*root, "GroundCheck");
    movement->groundLayer = 1 << 0;

    engine::SceneObject* rig = engine::SceneObject::Create("Aim Rig", root);
    rig->AddComponent<engine::Rig>()->weight = 0.0f;
    root->AddComponent<engine::RigBuilder>();
    auto* hands = root->AddComponent<game::Hand_IK>();
    hands->hose_Tip = Descendant(*root, "HoseTip");
    hands->rigs.emplace_back(rig->GetComponent<engine::Rig>());

    root->AddComponent<game::Abilities>();
    auto* survival = root->AddComponent<game::GlobalResistance>();
    survival->maxDistance = 12.0f;
    survival->delay = 0.5f;
    return root;
}

void FirefighterTemplate::Register() {
    engine::TemplateRegistry::Get().Register(kName, [] { return Build(false); });
}

} // namespace content
