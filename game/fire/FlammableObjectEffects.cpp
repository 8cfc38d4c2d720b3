/*
 * Turns a burning object's state into visible flames, sound and fire triggers. SetBoxesOnFire and
 * SetMeshOnFire build the effects, and UpdateVFX then feeds them the current spread, put-out area,
 * wind and burn-out fade. Effects, boxes, triggers and sounds are matched purely by index, so
 * whatever removes an entry from one list must remove it from the others. A live FlameEngine is
 * needed throughout, because it supplies the templates, the parents and the global settings.
 */
#include "game/fire/FlammableObject.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/render/FirePropertyNames.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/fire/FireTrigger.h"
#include "game/fire/FlameEngine.h"
#include "game/fire/WindRetrieve.h"

#include <cmath>

namespace Cindral {

namespace fx = engine::fire_effect;

using engine::Vector3;
using engine::VisualEffect;

namespace {

const engine::Quaternion kIdentity(1, 0, 0, 0);
// Mesh fires burn in a small box around their point and over the whole object.
const Vector3 kMeshFireBoxSize(0.2f);
constexpr float kMeshFireSpread = 10000.0f;
constexpr float kSoundStartSpread_s = 10.0f;

// The collider stores its center in local space, so it has to go through the box's transform to
// pick up position, rotation and scale.
Vector3 BoxWorldCenter(const engine::BoxCollider& box) {
    return box.transform()->TransformPoint(box.center());
}

// Alpha stays unscaled, so intensity changes brightness but not opacity. A red of 0.75 at
// intensity 2 becomes 1.5, above 1 and so in HDR range.
engine::Vector4 ScaledColor(const engine::Color& color, float intensity) {
    return {color.r * intensity, color.g * intensity, color.b * intensity, color.a};
}

} // namespace

// Rounding up leaves a value above -360 and at most 0, and one added turn brings negatives into
// range. For 370, ceil gives 2, so 370 - 720 = -350, then 10. For -90, ceil gives 0, so -90
// becomes 270. Exactly 360 gives 0.
float FlammableObject::Clamp0360(float angle) {
    float result = angle - 360.0f * std::ceil(angle / 360.0f);
    if (result < 0.0f) {
        result += 360.0f;
    }
    return result;
}

Vector3 FlammableObject::Clamp0360Vector(const Vector3& angles) {
    return {Clamp0360(angles.x), Clamp0360(angles.y), Clamp0360(angles.z)};
}

// The copy is placed under the engine's fireParent, not under this object, so it does not move
// with the object. Callers pass positions in as effect properties instead.
VisualEffect& FlammableObject::MakeFireEffect() {
    const FlameEngine& flames = *FlameEngine::instance();
    engine::SceneObject* copy =
        engine::Instantiate(flames.GetFireVFX(), Vector3(0.0f), kIdentity, flames.fireParent.Get());
    engine::Ref<VisualEffect> effect = copy->GetComponentInChildren<VisualEffect>();
    SetupFireConstants(*effect);
    return *effect;
}

void FlammableObject::SetBoxesOnFire() {
    const Vector3 origin = GetFireOrigin();
    for (std::size_t i = 0; i < flammableColliders.size(); ++i) {
        engine::BoxCollider& box = *flammableColliders[i];
        VisualEffect& effect = MakeFireEffect();
        const Vector3 center = BoxWorldCenter(box);
        effect.SetVector3(fx::kSpreadCenter, origin);
        effect.SetVector3(fx::kBoxSize, box.size() * box.transform()->lossyScale());
        effect.SetVector3(fx::kBoxCenter, center);
        effect.SetVector3(fx::kRotation, Clamp0360Vector(box.transform()->eulerAngles()));
        // Pushed in box order, so that fires[i] belongs to flammableColliders[i], which UpdateVFX
        // relies on.
        fires.emplace_back(&effect);
        SetupSFX(center, *effect.transform());
        if (!useMeshFire) {
            MakeFireTrigger(box);
        }
    }
}

void FlammableObject::SetMeshOnFire() {
    // Rounded up, so 2.2 asks for 3 fires; zero or a negative count makes none.
    const int count = static_cast<int>(std::ceil(meshFireCount));
    if (count <= 0) {
        return;
    }
    // Only meshes with at least one whole triangle can hold a fire.
    std::vector<engine::MeshFilter*> holders;
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>()) {
        if (filter->sharedMesh() && filter->sharedMesh()->vertexCount() >= 3) {
            holders.push_back(filter);
        }
    }
    if (holders.empty()) {
        return;
    }
    for (int n = 0; n < count; ++n) {
        const engine::MeshFilter& holder =
            *holders[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(holders.size())))];
        // The vertex array is read as a list of triangles.
        const auto& vertices = holder.sharedMesh()->vertices();
        // Whole division drops leftover vertices: 8 vertices give 2 triangles, and the last two
        // vertices are not used.
        const auto k =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(vertices.size() / 3)));
        const Vector3& a = vertices[3 * k];
        const Vector3& b = vertices[3 * k + 1];
        const Vector3& c = vertices[3 * k + 2];
        float u = engine::Random::Value();
        float w = engine::Random::Value();
        // Two free values in 0..1 cover a parallelogram, twice the triangle. Folding the far half
        // back keeps the point inside and evenly spread: u 0.7 and w 0.6 sum to 1.3, so they
        // become 0.3 and 0.4.
        if (u + w >= 1.0f) {
            u = 1.0f - u;
            w = 1.0f - w;
        }
        const Vector3 point = holder.transform()->TransformPoint(a + (b - a) * u + (c - a) * w);

        VisualEffect& effect = MakeFireEffect();
        effect.SetVector3(fx::kSpreadCenter, Vector3(0.0f));
        effect.SetVector3(fx::kBoxSize, kMeshFireBoxSize);
        effect.SetVector3(fx::kBoxCenter, point);
        effect.SetVector3(fx::kRotation, Vector3(0.0f));
        effect.SetFloat(fx::kSpreadRadius, kMeshFireSpread);
        fires.emplace_back(&effect);
    }
}

void FlammableObject::MakeFireTrigger(engine::BoxCollider& box) {
    const FlameEngine& flames = *FlameEngine::instance();
    engine::SceneObject* copy = engine::Instantiate(flames.fireTriggerTemplate, BoxWorldCenter(box),
                                                    box.transform()->rotation(), flames.triggerParent.Get());
    engine::Ref<FireTrigger> trigger = copy->GetComponentInChildren<FireTrigger>();
    // World size plus a margin: on one axis, a box of 2 at scale 1.5 with an addition of 0.5 gives
    // 3.5.
    trigger->size = box.size() * box.transform()->lossyScale() + flameCatchAreaAddition;
    trigger->flameObj = this;
    trigger->boundBoxCollider = &box;
    fireTriggers.push_back(trigger);
    // Started last, so the trigger already has its size, owner and box when it begins.
    trigger->StartTrigger();
}

// Runs when an effect is made, and again on every UpdateVFX pass while the engine's
// modifyFlamesOnRuntime is on, so edited settings then show on fires already burning.
void FlammableObject::SetupFireConstants(VisualEffect& effect) {
    effect.SetFloat(fx::kFireParticleMultiplier,
                    localFlameVFXMultiplier * FlameEngine::instance()->globalFireVFXMultiplier);
    effect.SetFloat(fx::kFlameLength, flameLength * 0.25f);
    effect.SetFloat(fx::kFlameSpeed, flameEnvironmentalSpeed);
    effect.SetFloat(fx::kFlameLiveliness, flameLiveliness);
    effect.SetFloat(fx::kWindMultiplier, windForceMultiplier);
    effect.SetFloat(fx::kFlameLivelinessSpeed, flameLivelinessSpeed);
    effect.SetVector2(fx::kSizeChangeRange, flameAreaNoiseMinMaxMultiplier);
    effect.SetVector2(fx::kBurstDelayRange, flameBurstDelayMinMax);
    effect.SetVector4(fx::kFlameColor, ScaledColor(fireColor, colorIntensityMultiplier));
    effect.SetFloat(fx::kFlameColorBlend, fireColorBlend);
    effect.SetVector4(fx::kSmokeColor, ScaledColor(smokeColor, smokeColorIntensity));
    effect.SetFloat(fx::kSmokeAlpha, smokeAlpha);
    effect.SetFloat(fx::kSmokeVFXMultiplier, smokeVFXMultiplier);
}

// Without a sound template, or with sound switched off, nothing is added to fireSFX, which is why
// UpdateSFX checks the index.
void FlammableObject::SetupSFX(const Vector3& position, engine::Transform& parent) {
    if (!useFireSFX || !customFireSFX) {
        return;
    }
    engine::SceneObject* copy = engine::Instantiate(customFireSFX, &parent);
    curAudio = copy->GetComponentInChildren<engine::AudioSource>();
    if (engine::AudioSource* audio = curAudio.Get()) {
        audio->transform()->SetPosition(position);
        // Random start points keep neighbouring fires from crackling in unison.
        audio->SetTime(engine::Random::Range(0.0f, kSoundStartSpread_s));
        // Silent at first; UpdateVFX raises the volume once the fire has crawled past the box
        // centre.
        audio->SetVolume(0.0f);
        fireSFX.push_back(curAudio);
    }
}

void FlammableObject::UpdateVFX() {
    const FlameEngine& flames = *FlameEngine::instance();
    const WindRetrieve* wind = flames.flameWindRetriever.Get();
    const bool windBlows = wind && wind->OnUse() && affectedByWind;
    const Vector3 origin = GetFireOrigin();
    const bool burningOut = onFireTimer > burnOutStart_s;

    // The index moves on inside the body, because erasing an entry shifts the next one into the
    // same place.
    for (std::size_t i = 0; i < fires.size();) {
        VisualEffect* effect = fires[i].Get();
        // A destroyed effect keeps its slot, so that later fires still line up with their boxes.
        if (!effect) {
            ++i;
            continue;
        }
        if (effect->HasFloat(fx::kSpreadRadius)) {
            effect->SetFloat(fx::kSpreadRadius, fireSpread);
        }
        // While the cool-down runs, IncrementalExtinguish has already sent the radius. After that
        // BackSpread shrinks it, and the new value has to be passed on here.
        if (curBackSpreadCoolDown_s <= 0.0f && putOutRadius > 0.0f) {
            effect->SetFloat(fx::kPutOutAreaRadius, putOutRadius);
        }
        if (effect->HasVector3(fx::kSpreadCenter)) {
            effect->SetVector3(fx::kSpreadCenter, origin);
        }
        if (!useMeshFire) {
            const engine::BoxCollider* box =
                i < flammableColliders.size() ? flammableColliders[i].Get() : nullptr;
            if (!box) {
                // The box is gone: its fire goes with it; its trigger stays where it was.
                engine::Destroy(effect);
                const auto at = static_cast<std::ptrdiff_t>(i);
                // The same index leaves all the lists. If the second of three boxes is gone, the
                // third moves to index 1 everywhere and is handled on the next pass. The size
                // checks cover lists that are shorter or empty.
                fires.erase(fires.begin() + at);
                if (i < flammableColliders.size()) {
                    flammableColliders.erase(flammableColliders.begin() + at);
                }
                if (i < fireTriggers.size()) {
                    fireTriggers.erase(fireTriggers.begin() + at);
                }
                if (i < fireSFX.size()) {
                    fireSFX.erase(fireSFX.begin() + at);
                }
                continue;
            }
            if (effect->HasVector3(fx::kBoxCenter)) {
                effect->SetVector3(fx::kBoxCenter, BoxWorldCenter(*box));
                effect->SetVector3(fx::kRotation, Clamp0360Vector(box->transform()->eulerAngles()));
            }
        }
        if (windBlows && effect->HasVector3(fx::kWindForce)) {
            effect->SetVector3(fx::kWindForce, wind->GetCurrentWindVelocity());
        }
        if (flames.modifyFlamesOnRuntime) {
            SetupFireConstants(*effect);
        }
        if (effect->HasFloat(fx::kFireStrength)) {
            effect->SetFloat(fx::kFireStrength, FireStrength());
        }
        if (burningOut) {
            if (deleteAfterBurnout) {
                DeleteAfterBurnout();
                // Leaves at once, since the fires being walked have just been torn down.
                return;
            }
            // With a start of 30 and a length of 10, a timer of 32.5 leaves 0.75 for both flames
            // and sound. Extinguishing sets the timer just past the start, so a doused fire fades
            // through this branch too. A length of 0 clamps to 0 at once.
            const float left =
                engine::Mathf::Clamp01(1.0f - (onFireTimer - burnOutStart_s) / burnOutLength_s);
            if (effect->HasFloat(fx::kBurnOutMultiplier)) {
                effect->SetFloat(fx::kBurnOutMultiplier, left);
            }
            UpdateSFX(i, left);
        } else {
            // The sound fades in over the first metre the fire has crawled past the box centre.
            const float reach =
                fireSpread - engine::VectorMath::Distance(effect->GetVector3(fx::kBoxCenter), origin);
            // With a spread of 3.4 and a centre 3 away, the volume is 0.4. Before the fire gets
            // there, the volume is left as it was.
            if (reach > 0.0f) {
                UpdateSFX(i, engine::Mathf::Clamp01(reach));
            }
            // Restores full flames on an effect that had begun to fade, once the timer is back at
            // or below the burn-out start.
            if (effect->HasFloat(fx::kBurnOutMultiplier)) {
                effect->SetFloat(fx::kBurnOutMultiplier, 1.0f);
            }
        }
        ++i;
    }
}

void FlammableObject::UpdateSFX(std::size_t i, float volume) {
    if (i < fireSFX.size()) {
        if (engine::AudioSource* audio = fireSFX[i].Get()) {
            audio->SetVolume(volume);
        }
    }
}

// Fires and triggers sit under the engine's parents, so destroying this object would not take them
// along as children. They are cleared first, while the object still holds its lists of them.
void FlammableObject::DeleteAfterBurnout() {
    DestroyFiresAndTriggers();
    engine::Destroy(gameObject());
}

} // namespace Cindral
