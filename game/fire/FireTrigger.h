#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
}

namespace Cindral {

class FlameCollisionCallbacks;
class FlammableObject;
class ZEVKShaderCompatibilitySO;

/// A neighbour to ignite and the world point where the fire reaches it.
struct CurFlammableObjs {
    engine::Ref<FlammableObject> flamObj;
    engine::Vector3 pos{0.0f};
};

/// A scene object in the flames and the registered callbacks it fires.
struct CurCBs {
    engine::Ref<engine::SceneObject> obj;
    engine::Ref<FlameCollisionCallbacks> callBack;
};

/// A non-flammable material the fire touches and the record that drives it.
struct CurOnTouchMaterials {
    engine::Ref<engine::SceneObject> obj;
    std::shared_ptr<engine::Material> mat;
    std::shared_ptr<ZEVKShaderCompatibilitySO> shaderComp;
};

/// Passes fire from one burning box of its owner to whatever lies in the burning region around it.
/// A few times a second it sorts the colliders in a box slightly larger than the burning box into
/// neighbours to ignite, callback targets and touched materials; every physics step it applies them.
class FireTrigger : public engine::Component {
public:
    /// Answers "TriggerUpdate" by name, for the repeating check.
    FireTrigger();

    /// The burning owner.
    engine::Ref<FlammableObject> flameObj;
    /// The owner's box this trigger follows.
    engine::Ref<engine::BoxCollider> boundBoxCollider;
    /// Full size of the test box in world units.
    engine::Vector3 size{0.0f};
    /// Layers the test box sees.
    engine::LayerMask mask = engine::Physics::AllLayers;

    /// Starts the repeating "TriggerUpdate" at the engine's check frequency, with a random first
    /// delay within one period so a scene's triggers do not all check on the same frame.
    void StartTrigger();
    /// One area check: rebuilds the three lists (empty once the owner has burnt out).
    void TriggerUpdate();

    /// Follows the owner's box.
    void Update() override;
    /// Ignition doses, callback events and touched materials from the last check.
    void FixedUpdate() override;

private:
    void ProcessCollidedObject(engine::Collider& collider);
    /// Inside the owner's burning sphere and outside its put-out area.
    bool InBurningRegion(const engine::Vector3& point) const;
    void AddTouchedMaterials(engine::SceneObject& hit);

    std::vector<CurFlammableObjs> flamsAndPositions;
    std::vector<CurCBs> collisionCallbackObjs;
    std::vector<CurOnTouchMaterials> onTouchObjs;
};

} // namespace Cindral
