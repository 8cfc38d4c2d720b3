#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/VisualEffect.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Templates.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace Cindral {

class FireTrigger;

/// How the burnable area and size are found at start-up.
enum class CalculationArea { None = 0, Object = 1, Vegetation = 2 };
/// Whether an object past its burn-out start may burn again.
enum class ReIgnitable { No = 0, Only_After_Extinguish = 1, Always = 2 };

/// Makes one scene object burnable: it gathers ignition, catches fire at a point, lets the fire crawl
/// over it as a growing sphere, drives its flames, sound, materials and lights, passes fire on through
/// fire triggers, can be put out by water, burns out and is then cleaned up, reset or deleted.
/// Distances in metres, times in seconds. Needs a live FlameEngine before its first enable.
class FlammableObject : public engine::Component {
public:
    // Spread and timing.
    /// While the spread is at or above this, per-frame visual work stops.
    float maxSpread = 10000.0f;
    /// Growth of the spread radius per second (scaled by noise); at or below 0.00001 time stands still.
    float fireCrawlSpeed = 1.0f;
    /// Radius of the burning sphere around the fire origin.
    float fireSpread = 0.0f;
    /// Seconds burnt so far.
    float onFireTimer = 0.0f;
    /// Timer value at which burn-out begins; water can no longer count the object after it.
    float burnOutStart_s = 30.0f;
    /// Seconds the flames take to fade once burn-out has begun.
    float burnOutLength_s = 10.0f;
    /// Whether a burning-out or burnt-out object may burn again.
    ReIgnitable isReignitable = ReIgnitable::No;
    /// Destroys the whole object as soon as burn-out begins.
    bool deleteAfterBurnout = false;
    /// Ignition progress needed to catch fire.
    float ignitionTime = 0.0f;
    /// Ignites at start-up.
    bool setThisOnFireOnStart = false;
    /// Where a start-up fire begins; optional.
    engine::Ref<engine::Transform> customFireOriginOnStart;
    /// Stays true through burn-out and after extinguishing, until a reset.
    bool onFire = false;
    /// Put out by water; cleared by a re-ignition or a reset.
    bool extinguished = false;

    // Area and size.
    /// How the size (and, for Object or Vegetation, a burnable box) is found at start-up.
    CalculationArea calculateFlammationAreaFromMesh = CalculationArea::None;
    /// The burnable boxes; one fire effect per box.
    std::vector<engine::Ref<engine::BoxCollider>> flammableColliders;
    /// Material slots that burn on every renderer; empty means all.
    std::vector<int> flammableMaterialIndexes;
    /// Added to each box's world size to size its fire trigger.
    engine::Vector3 flameCatchAreaAddition{0.5f, 0.5f, 0.5f};
    /// Fires on random mesh points instead of on the boxes.
    bool useMeshFire = false;
    /// Rounded up.
    float meshFireCount = 10.0f;
    /// Uses `customApproxSize` instead of the measured size.
    bool customizeSize = false;
    /// Metres; a fifth of it is the put-out radius that extinguishes the object.
    float customApproxSize = 0.0f;

    // Look and sound.
    /// Flame colour, scaled by `colorIntensityMultiplier` for the effects.
    engine::Color fireColor{191.0f / 255.0f, 168.0f / 255.0f, 0.0f, 1.0f};
    /// HDR strength of the flame colour.
    float colorIntensityMultiplier = 2.0f;
    /// How much the flame colour tints the effect, 0..1.
    float fireColorBlend = 0.2f;
    /// Metres; the effects draw a quarter of it.
    float flameLength = 2.0f;
    /// Smoke colour, scaled by `smokeColorIntensity` for the effects.
    engine::Color smokeColor{79.0f / 255.0f, 23.0f / 255.0f, 20.0f / 255.0f, 1.0f};
    /// HDR strength of the smoke colour.
    float smokeColorIntensity = 5.0f;
    /// Smoke opacity, 0..1.
    float smokeAlpha = 0.01f;
    /// Amount of smoke relative to the flames.
    float smokeVFXMultiplier = 0.5f;
    /// Glow colour of burning materials.
    engine::Color shaderEmissionColor{241.0f / 255.0f, 121.0f / 255.0f, 11.0f / 255.0f, 1.0f};
    /// Colour foreign materials darken to during burn-out.
    engine::Color shaderBurntColor{0.2f, 0.2f, 0.2f, 1.0f};
    /// Glow strength of burning materials.
    float shaderEmissionMultiplier = 1.0f;
    /// Seconds for burning materials to reach full glow.
    float achieveMaxBrightness_s = 20.0f;
    /// Depth of the glow flicker, as a fraction of the glow.
    float shaderColorNoise = 0.01f;
    /// Speed of the glow flicker and of the burnable shader's moving pattern.
    float shaderColorNoiseSpeed = 1.0f;
    /// The flames bend in the engine's wind.
    bool affectedByWind = true;
    /// Speed of the flames' motion.
    float flameEnvironmentalSpeed = 1.0f;
    /// How much the flames flicker.
    float flameLiveliness = 1.0f;
    /// How strongly the wind bends the flames.
    float windForceMultiplier = 1.0f;
    /// Speed of the flames' flicker.
    float flameLivelinessSpeed = 1.0f;
    /// Seconds between flame bursts, as (min, max).
    engine::Vector2 flameBurstDelayMinMax{0.0f, 0.0f};
    /// Range the flame area breathes in, as (min, max) multipliers.
    engine::Vector2 flameAreaNoiseMinMaxMultiplier{0.9f, 1.1f};
    /// Amount of flame particles, times the engine's global multiplier.
    float localFlameVFXMultiplier = 1.0f;
    /// Deactivated at start-up; each comes on when the crawling fire reaches it.
    std::vector<engine::Ref<engine::Light>> flameLights;
    /// Each burning box plays a looping fire sound.
    bool useFireSFX = true;
    /// Sound template; the engine's default sound when unset.
    engine::Template customFireSFX;

    // Mission display.
    /// World-space icon shown over the object during a mission; optional.
    engine::Template fireIconTemplate;
    /// This object's icon copy; read and replaced by the mission layer.
    engine::Ref<engine::SceneObject> fireIcon;

    /// One dose of ignition at a world point; the only way to ignite. Re-ignites a burning-out
    /// object under `isReignitable`.
    void TryToSetOnFire(const engine::Vector3& fireOrigin, float ignitePower);
    /// Ignites at once at the object's own position (or re-ignites under the rules).
    void SetOnFireFromCenter();
    /// One dose of water at a world point: opens, drags or widens the put-out area; once the area
    /// outgrows a fifth of the object's size the object is extinguished and counted for the mission.
    void IncrementalExtinguish(const engine::Vector3& position, float startRadius, float radiusIncrement);
    /// The start-up routine: lights off, default sound, start-up fire, mission icon.
    void FlammableOnStart();
    /// After 0.4 s shows the first icon under the icon parent.
    void MethodForTutorial();
    /// True once burn-out has ended.
    bool hasBurnedOut() const { return onFireTimer > burnOutStart_s + burnOutLength_s; }
    /// The fire origin in world space; moves with the object.
    engine::Vector3 GetFireOrigin() const;
    /// Radius of the put-out area; below 0.05 there is none.
    float GetPutOutRadius() const { return putOutRadius; }
    /// World space; does not follow the object.
    engine::Vector3 GetPutOutCenter() const { return putOutAreaCenter; }
    /// How much of the fire is left to put out, 0..1: 1 with no put-out area, falling as the area
    /// grows toward the size that puts the object out, 0 once it is extinguished.
    float FireStrength() const;
    /// Put-out radius beyond which the object counts as extinguished: a fifth of its size.
    float GetPutOutThreshold() const { return approxSize / 5.0f; }
    /// Seconds since the last dose of water, while its cool-down runs; at least the whole
    /// cool-down once it has run out.
    float GetSecondsSinceDose() const { return backSpreadCoolDown_s - curBackSpreadCoolDown_s; }
    /// Seconds of ignition gathered; fades by one per second.
    float GetCurrentIgnitionProgress() const { return currentIgnitionProgress_s; }

    /// `angle` degrees mapped into [0, 360).
    static float Clamp0360(float angle);
    /// Clamp0360 on each component.
    static engine::Vector3 Clamp0360Vector(const engine::Vector3& angles);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Start-up and lifecycle.
    void CalculateApproxSize();
    void GenerateColliderFromRenderer();
    engine::Vector3 StartFireOrigin() const;
    void CreateFireIcon();
    void InvokeCallbacks();
    void CheckForRemove();
    void ResetObj();
    void DestroyFiresAndTriggers();
    engine::Routine ShowFirstIconLater();

    // Put-out area.
    void BackSpread();
    void CountForMission();

    // Effects and sound.
    void SetBoxesOnFire();
    void SetMeshOnFire();
    engine::VisualEffect& MakeFireEffect();
    void MakeFireTrigger(engine::BoxCollider& box);
    void SetupFireConstants(engine::VisualEffect& effect);
    void SetupSFX(const engine::Vector3& position, engine::Transform& parent);
    void UpdateVFX();
    void UpdateSFX(std::size_t i, float volume);
    void DeleteAfterBurnout();

    // Materials and lights.
    template <typename Visit> void ForEachBurningMaterial(Visit&& visit);
    bool IsCindralMaterial(const engine::Material& material) const;
    void SetupShaders();
    void SetupMaterial(engine::Material& material);
    void UpdateShaders();
    void SetupCindralShader(engine::Material& material);
    void UpdateCindralShader(engine::Material& material, engine::Renderer& renderer);
    void KeywordsEnableCompatibleShaders(engine::Material& material);
    void UpdateCompatibleShaders(engine::Material& material, engine::Renderer& renderer);
    bool DriveCompatibleColor(engine::Material& material, const std::string& property,
                              const engine::Color& target, float blend, float noiseFactor);
    void UpdateLights();

    float currentIgnitionProgress_s = 0.0f;
    engine::Vector3 _fireOriginLocal{0.0f};
    float approxSize = 5.0f;

    float putOutRadius = 0.0f;
    engine::Vector3 putOutAreaCenter{0.0f};
    float curBackSpreadCoolDown_s = 0.0f;
    float backSpreadCoolDown_s = 5.0f;

    std::vector<engine::Ref<engine::VisualEffect>> fires;
    std::vector<engine::Ref<FireTrigger>> fireTriggers;
    std::vector<engine::Ref<engine::AudioSource>> fireSFX;
    engine::Ref<engine::AudioSource> curAudio;

    engine::Ref<engine::SceneObject> parentOfFireIcons;
    bool firstSetup = true;
};

} // namespace Cindral
