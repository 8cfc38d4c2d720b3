/*
 * Turns each direct child into a fire volume once at start-up and keeps the results in `fire`;
 * grandchildren are not visited.
 */
#include "game/missions/Fire.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Fire::Start() {
    fire.clear();
    engine::Transform* node = transform();
    for (int i = 0; i < node->childCount(); ++i) {
        engine::SceneObject* child = node->GetChild(i)->gameObject();
        child->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(kVolumeSize));
        // A kinematic body is not moved by forces or gravity, so the box stays where its child was
        // placed.
        child->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        child->SetTag("Fire");
        fire.emplace_back(child);
    }
}

} // namespace game
