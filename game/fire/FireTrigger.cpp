/*
 * Spreads fire in two rhythms: a repeating area check sorts the overlapped colliders into three
 * lists, and the physics steps act on those lists until the next check rebuilds them. Update keeps
 * the test box on the owner's collider meanwhile. Checks begin only once StartTrigger has run,
 * which needs a live FlameEngine. Objects can vanish between a check and a step, so FixedUpdate
 * tests each entry's references before using it.
 */
#include "game/fire/FireTrigger.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Renderer.h"
#include "game/fire/FlameCollisionCallbacks.h"
#include "game/fire/FlameEngine.h"
#include "game/fire/FlammableObject.h"

namespace Cindral {

using engine::Vector3;

namespace {

constexpr float kMinPutOutRadius = 0.05f;

} // namespace

FireTrigger::FireTrigger() {
    RegisterOperation("TriggerUpdate", [this] { TriggerUpdate(); });
}

void FireTrigger::StartTrigger() {
    // At 5 checks per second the period is 0.2 s, so the first check falls between 0 and 0.2 s.
    // The frequency must be above zero.
    const float period = 1.0f / FlameEngine::instance()->FlameTriggerCollisionCheckFrequency;
    InvokeRepeating("TriggerUpdate", engine::Random::Range(0.0f, period), period);
}

void FireTrigger::Update() {
    const engine::BoxCollider* box = boundBoxCollider.Get();
    if (!box) {
        return;
    }
    // The collider's centre is in its local space, so an offset box needs the full transform. Only
    // the pose is followed; `size` stays as it was set.
    const Vector3 center = box->transform()->TransformPoint(box->center());
    const engine::Quaternion rotation = box->transform()->rotation();
    // Most burning things stand still; leaving the pose untouched keeps it from reading as moved.
    if (center != transform()->position() || rotation != transform()->rotation()) {
        transform()->SetPositionAndRotation(center, rotation);
    }
}

void FireTrigger::TriggerUpdate() {
    if (!isActiveAndEnabled()) {
        return;
    }
    // Cleared before the owner is tested, so a burnt-out owner leaves nothing for FixedUpdate to
    // apply. A disabled trigger returns earlier and keeps its last lists.
    flamsAndPositions.clear();
    collisionCallbackObjs.clear();
    onTouchObjs.clear();
    if (!flameObj) {
        // A trigger left behind by a vanished owner has nothing to spread from.
        engine::Destroy(gameObject());
        return;
    }
    if (flameObj->hasBurnedOut()) {
        return;
    }
    // The query takes half extents, while `size` is the full size.
    const auto colliders =
        engine::Physics::OverlapBox(transform()->position(), size * 0.5f, transform()->rotation(), mask);
    for (engine::Collider* collider : colliders) {
        ProcessCollidedObject(*collider);
    }
}

bool FireTrigger::InBurningRegion(const Vector3& point) const {
    const FlammableObject& owner = *flameObj;
    if (engine::VectorMath::Distance(point, owner.GetFireOrigin()) > owner.fireSpread) {
        return false;
    }
    // A put-out radius under 0.05 counts as no put-out area. With a spread of 3 and a put-out
    // radius of 1, a point 2 from the fire origin burns unless it lies within 1 of the put-out
    // centre.
    return owner.GetPutOutRadius() < kMinPutOutRadius ||
           engine::VectorMath::Distance(point, owner.GetPutOutCenter()) > owner.GetPutOutRadius();
}

// Puts a collider in at most one list, tried in order: neighbour to ignite, callback target,
// touched materials. The last needs only the overlap, not the burning region.
void FireTrigger::ProcessCollidedObject(engine::Collider& collider) {
    engine::SceneObject& hit = *collider.gameObject();
    // The bounds' nearest point stands for the whole collider, so a large object catches fire at
    // its edge even when its centre is out of reach.
    const Vector3 reach = collider.ClosestPointOnBounds(transform()->position());
    const bool inFlames = InBurningRegion(reach);

    FlammableObject* neighbour = hit.GetComponentInParent<FlammableObject>();
    // The owner itself, and a burning neighbour that cannot reignite, fall through to the later
    // cases. A neighbour with several colliders in the flames gets one entry for each.
    if (neighbour && neighbour != flameObj.Get() && inFlames &&
        (!neighbour->onFire || neighbour->isReignitable != ReIgnitable::No)) {
        flamsAndPositions.push_back({neighbour, reach});
        return;
    }
    // The first matching callback component takes the object; later ones are not asked.
    for (const auto& callbacks : FlameEngine::instance()->GetCollisionCallbacks()) {
        if (callbacks && callbacks->HasCallback(hit) && inFlames) {
            collisionCallbackObjs.push_back({&hit, callbacks});
            return;
        }
    }
    if (FlameEngine::instance()->enableOnTouchChecks) {
        AddTouchedMaterials(hit);
    }
}

void FireTrigger::AddTouchedMaterials(engine::SceneObject& hit) {
    // A collider on a part of a larger whole touches the whole, one level up.
    engine::SceneObject* touched = &hit;
    engine::Component* whole = hit.GetComponentInParent<engine::LODGroup>();
    if (!whole) {
        whole = hit.GetComponentInParent<FlammableObject>();
    }
    if (whole && whole->gameObject() != &hit) {
        touched = hit.Parent();
    }
    // Compared after the step up to the parent, so a direct child part of the owner is left out
    // too.
    if (touched == flameObj->gameObject()) {
        return;
    }
    const FlameEngine& flames = *FlameEngine::instance();
    for (engine::Renderer* renderer : touched->GetComponentsInChildren<engine::Renderer>()) {
        for (const auto& material : renderer->materials()) {
            if (!material) {
                continue;
            }
            if (auto record = flames.FindCompatibleShader(*material)) {
                onTouchObjs.push_back({touched, material, std::move(record)});
            }
        }
    }
}

void FireTrigger::FixedUpdate() {
    for (std::size_t i = 0; i < flamsAndPositions.size();) {
        if (FlammableObject* neighbour = flamsAndPositions[i].flamObj.Get()) {
            // Runs again on each step until the next check: with checks 0.2 s apart and steps of
            // 0.02 s, one entry is applied about ten times.
            neighbour->TryToSetOnFire(flamsAndPositions[i].pos, 1.0f);
            ++i;
        } else {
            flamsAndPositions.erase(flamsAndPositions.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // In the two lists below the entry that slides into a removed one's place waits for the next step.
    for (std::size_t i = 0; i < collisionCallbackObjs.size(); ++i) {
        const CurCBs& entry = collisionCallbackObjs[i];
        if (entry.obj && entry.callBack) {
            entry.callBack->TriggerCollisionEvents();
        } else {
            collisionCallbackObjs.erase(collisionCallbackObjs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < onTouchObjs.size(); ++i) {
        const CurOnTouchMaterials& entry = onTouchObjs[i];
        if (entry.obj) {
            for (const ShaderProperty& property : entry.shaderComp->onTouchChangeProperties) {
                property.ApplyTo(*entry.mat, dt);
            }
        } else {
            onTouchObjs.erase(onTouchObjs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

} // namespace Cindral
