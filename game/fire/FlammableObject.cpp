/*
 * Runs one object's fire from measuring its size through ignition and spread to burn-out. Doses
 * given to TryToSetOnFire build up ignition progress, which Update drains every frame; once it
 * reaches ignitionTime, the callbacks, shaders, effects and triggers are set up. From then on
 * Update advances the burn clock and the spread, and CheckForRemove finally either resets the
 * object for another fire or clears its effects and leaves it marked as burning. Start-up needs a
 * live FlameEngine for its defaults.
 */
#include "game/fire/FlammableObject.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/math/Perlin.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "game/fire/FireTrigger.h"
#include "game/fire/FlameEngine.h"
#include "game/fire/FlameTriggerCallbacks.h"

namespace Cindral {

using engine::Vector3;

namespace {

// At or below this crawl speed the burn clock stands still, so burn-out is never reached.
constexpr float kStillCrawlSpeed = 0.00001f;
// Seconds past the end of burn-out before the leftovers are removed or the object is reset.
constexpr float kRemoveAfterBurnOut_s = 7.0f;
constexpr float kTutorialIconDelay_s = 0.4f;
/// The camera that world-space icon canvases are seen and tapped through.
constexpr const char* kUiCameraTag = "UI_Camera";

float Magnitude(const Vector3& vector) {
    return engine::VectorMath::Distance(Vector3(0.0f), vector);
}

// Union of the world bounds of every renderer in the object's children; false when it has none.
bool RendererBounds(const engine::SceneObject& object, engine::Bounds& bounds) {
    const auto renderers = object.GetComponentsInChildren<engine::Renderer>();
    if (renderers.empty()) {
        return false;
    }
    // Seeded from the first renderer, since starting from default bounds could pull an unrelated
    // point into the union.
    bounds = renderers.front()->bounds();
    for (std::size_t i = 1; i < renderers.size(); ++i) {
        bounds.Encapsulate(renderers[i]->bounds());
    }
    return true;
}

} // namespace

void FlammableObject::Awake() {
    onFire = false;
}

void FlammableObject::OnEnable() {
    if (firstSetup) {
        FlammableOnStart();
        firstSetup = false;
    }
}

void FlammableObject::Start() {
    // The size and box come before FlammableOnStart because that call may ignite the object at
    // once, and ignition works from the box list.
    if (calculateFlammationAreaFromMesh == CalculationArea::None) {
        CalculateApproxSize();
    } else {
        GenerateColliderFromRenderer();
    }
    FlammableOnStart();
    if (customizeSize) {
        approxSize = customApproxSize;
    }
}

void FlammableObject::CalculateApproxSize() {
    engine::Bounds bounds;
    approxSize = RendererBounds(*gameObject(), bounds) ? Magnitude(bounds.size()) : 1.0f;
}

void FlammableObject::GenerateColliderFromRenderer() {
    engine::Transform& self = *transform();
    // Both ways out of this method must put this rotation back.
    const engine::Quaternion savedRotation = self.rotation();
    // Measured unrotated so the box fits the object along its own axes.
    self.SetRotation(engine::Quaternion(1, 0, 0, 0));
    engine::Bounds bounds;
    if (!RendererBounds(*gameObject(), bounds)) {
        engine::Log::Warning("Automatic collider calculation failed: No renderers on the object");
        self.SetRotation(savedRotation);
        return;
    }
    engine::SceneObject* holder = engine::SceneObject::Create("Runtime collider");
    holder->transform()->SetPosition(bounds.center);
    auto* box = holder->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(bounds.size());
    if (calculateFlammationAreaFromMesh == CalculationArea::Vegetation) {
        // A thin slab at the foot of the plant: fire starts on the ground and climbs.
        holder->transform()->SetPosition({bounds.center.x, bounds.min().y, bounds.center.z});
        const Vector3 size = bounds.size();
        box->SetSize({size.x * 0.8f, 0.1f, size.z * 0.8f});
    }
    // Parented while the object is still unrotated, so restoring the rotation below turns the box
    // along with it.
    holder->transform()->SetParent(&self, true);
    holder->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    self.SetRotation(savedRotation);
    flammableColliders.emplace_back(box);
    // The diagonal of the final box, not of the renderers: vegetation measuring 2 x 3 x 2 gets a
    // slab of 1.6 x 0.1 x 1.6 and a size of about 2.26.
    approxSize = Magnitude(box->size());
}

void FlammableObject::FlammableOnStart() {
    for (const auto& light : flameLights) {
        if (engine::Light* lamp = light.Get()) {
            lamp->gameObject()->SetActive(false);
        }
    }
    if (!customFireSFX) {
        customFireSFX = FlameEngine::instance()->defaultFireSFX;
    }
    if (FlameEngine::instance()->fireOnStart || setThisOnFireOnStart) {
        // Starting above the threshold makes the next call ignite whatever the frame time adds.
        currentIgnitionProgress_s = ignitionTime + 1.0f;
        TryToSetOnFire(StartFireOrigin(), 1.0f);
    }
    if (fireIconTemplate) {
        CreateFireIcon();
    }
}

// Tries the chosen origin first, then a corner of the first mesh found, then a corner of the first
// box, and last the object's own position, so it yields a point even for an object with no
// geometry.
Vector3 FlammableObject::StartFireOrigin() const {
    if (const engine::Transform* origin = customFireOriginOnStart.Get()) {
        return origin->position();
    }
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>()) {
        if (filter->sharedMesh()) {
            return transform()->TransformPoint(filter->sharedMesh()->bounds().min());
        }
    }
    if (const auto* box = GetComponentInChildren<engine::BoxCollider>()) {
        return box->bounds().min();
    }
    return transform()->position();
}

void FlammableObject::CreateFireIcon() {
    parentOfFireIcons = engine::Find::WithTag("FireIconParent");
    engine::SceneObject* icon =
        engine::Instantiate(fireIconTemplate, transform()->position(), engine::Quaternion(1, 0, 0, 0),
                            parentOfFireIcons->transform());
    fireIcon = icon;
    icon->SetActive(false);
    // The icon is a world-space canvas: taps reach it only through the UI camera's rays.
    if (engine::Canvas* canvas = icon->GetComponentInChildren<engine::Canvas>(true)) {
        if (engine::SceneObject* uiCamera = engine::Find::WithTag(kUiCameraTag)) {
            canvas->worldCamera = uiCamera->GetComponent<engine::Camera>();
        }
    }
}

void FlammableObject::MethodForTutorial() {
    StartCoroutine(ShowFirstIconLater());
}

// Needs CreateFireIcon to have run, as that sets the parent. It shows the parent's first child,
// which need not be this object's icon when several objects share the parent.
engine::Routine FlammableObject::ShowFirstIconLater() {
    co_await engine::WaitForSeconds(kTutorialIconDelay_s);
    parentOfFireIcons->transform()->GetChild(0)->gameObject()->SetActive(true);
}

void FlammableObject::SetOnFireFromCenter() {
    currentIgnitionProgress_s = ignitionTime + 1.0f;
    TryToSetOnFire(transform()->position(), 1.0f);
}

void FlammableObject::TryToSetOnFire(const Vector3& fireOrigin, float ignitePower) {
    if (onFire) {
        // Until burn-out starts, further doses on a burning object change nothing.
        if (onFireTimer <= burnOutStart_s) {
            return;
        }
        if (isReignitable == ReIgnitable::Always ||
            (isReignitable == ReIgnitable::Only_After_Extinguish && extinguished)) {
            extinguished = false;
            // Only the burn clock is rewound; the spread, the origin and the existing effects
            // carry on.
            onFireTimer = 0.0f;
        }
        return;
    }
    // The factor 2 outweighs the drain in Update: with one dose per frame, power 1 gains a net
    // second of progress per second, while power 0.5 only holds the level.
    currentIgnitionProgress_s += engine::Time::deltaTime() * ignitePower * 2.0f;
    if (currentIgnitionProgress_s < ignitionTime) {
        return;
    }
    onFire = true;
    // Kept in local space so the origin follows the object if it moves; GetFireOrigin converts it
    // back.
    _fireOriginLocal = transform()->InverseTransformPoint(fireOrigin);
    InvokeCallbacks();
    // Boxes destroyed before ignition would leave effects, boxes and triggers out of step.
    std::erase_if(flammableColliders, [](const auto& box) { return !box; });
    if (flammableColliders.empty()) {
        for (engine::BoxCollider* box : GetComponentsInChildren<engine::BoxCollider>()) {
            flammableColliders.emplace_back(box);
        }
    }
    SetupShaders();
    if (useMeshFire) {
        SetMeshOnFire();
        // Mesh fire still gets one trigger per box, because the triggers are what pass the fire to
        // neighbours.
        for (const auto& box : flammableColliders) {
            MakeFireTrigger(*box);
        }
    } else {
        SetBoxesOnFire();
    }
}

void FlammableObject::InvokeCallbacks() {
    // Reached only when an unlit object ignites, so rewinding the clock of a burning one does not
    // schedule the events again.
    for (FlameTriggerCallbacks* callbacks : GetComponents<FlameTriggerCallbacks>()) {
        callbacks->Invoke("TriggerEvents", callbacks->delaySeconds);
    }
}

Vector3 FlammableObject::GetFireOrigin() const {
    return transform()->TransformPoint(_fireOriginLocal);
}

void FlammableObject::Update() {
    const float dt = engine::Time::deltaTime();
    if (currentIgnitionProgress_s > 0.0f) {
        currentIgnitionProgress_s -= dt;
    } else if (currentIgnitionProgress_s < 0.0f) {
        // The drain can overshoot below zero for one frame; the next frame brings it back to
        // exactly zero.
        currentIgnitionProgress_s = 0.0f;
    }
    if (!onFire) {
        return;
    }
    if (fireCrawlSpeed > kStillCrawlSpeed) {
        onFireTimer += dt;
    }
    // At maxSpread the spread and its visuals stop updating, while the burn clock and the removal
    // check keep running.
    if (fireSpread < maxSpread) {
        // The noise varies the speed by roughly 5 percent either way, so the front does not
        // advance evenly.
        fireSpread += fireCrawlSpeed * dt * (0.95f + 0.1f * engine::PerlinNoise(onFireTimer, 0.0f));
        BackSpread();
        UpdateShaders();
        UpdateVFX();
        UpdateLights();
    }
    CheckForRemove();
}

void FlammableObject::CheckForRemove() {
    // With burn-out starting at 10 s and lasting 5 s, this holds until the clock passes 22 s.
    if (onFireTimer <= burnOutStart_s + burnOutLength_s + kRemoveAfterBurnOut_s) {
        return;
    }
    if (isReignitable == ReIgnitable::Always ||
        (isReignitable == ReIgnitable::Only_After_Extinguish && extinguished)) {
        ResetObj();
    } else {
        // onFire stays true here, which keeps the burnt object from going through ignition again.
        // Later frames repeat this call and find the lists empty.
        DestroyFiresAndTriggers();
    }
}

void FlammableObject::ResetObj() {
    // Clearing the flag lets TryToSetOnFire run a full ignition again, with a new origin and new
    // effects.
    onFire = false;
    fireSpread = 0.0f;
    onFireTimer = 0.0f;
    extinguished = false;
    DestroyFiresAndTriggers();
    fireSFX.clear();
}

void FlammableObject::DestroyFiresAndTriggers() {
    for (const auto& effect : fires) {
        // An effect or trigger may already have been destroyed elsewhere, so each reference is
        // tested first.
        if (effect) {
            engine::Destroy(effect->gameObject());
        }
    }
    for (const auto& trigger : fireTriggers) {
        if (trigger) {
            engine::Destroy(trigger->gameObject());
        }
    }
    fires.clear();
    fireTriggers.clear();
}

void FlammableObject::OnDestroy() {
    // The copies are parented under the FlameEngine's parents or the scene root, so they would
    // outlive this object if not removed here.
    DestroyFiresAndTriggers();
}

} // namespace Cindral
