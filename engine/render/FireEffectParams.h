#pragma once

#include "engine/math/Types.h"

namespace engine {

class VisualEffect;

/// What a fire effect graph is told, read from its exposed properties: the burning box (or mesh
/// point) and the spheres that bound the flames, plus the look of flames and smoke. Names the graph
/// does not expose keep the defaults below, so a graph without a spread radius burns everywhere and
/// one without a put-out radius is never put out.
struct FireEffectParams {
    Vector3 spreadCenter{0.0f};
    float spreadRadius = 1e30f;
    Vector3 boxCenter{0.0f};
    Vector3 boxSize{1.0f};
    /// Euler angles in degrees, applied z, then x, then y.
    Vector3 rotationDegrees{0.0f};
    Vector3 putOutCenter{0.0f};
    float putOutRadius = 0.0f;
    Vector3 steamPosition{0.0f};
    /// "SteamBurst" events sent this frame.
    int steamBursts = 0;
    /// Metres per second of wind bending the flames.
    Vector3 wind{0.0f};
    float burnOut = 1.0f;
    /// How much of the fire is left, 0..1: flames shrink with it as water wins.
    float strength = 1.0f;
    float particleMultiplier = 1.0f;
    float flameLength = 0.5f;
    float flameSpeed = 1.0f;
    float flameLiveliness = 1.0f;
    float windMultiplier = 1.0f;
    /// HDR colour; only its hue counts, blended into the flames' own by flameColorBlend.
    Color flameColor{1.5f, 1.32f, 0.0f, 1.0f};
    float flameColorBlend = 0.2f;
    Color smokeColor{1.55f, 0.45f, 0.39f, 1.0f};
    float smokeAlpha = 0.01f;
    float smokeMultiplier = 0.5f;

    /// The effect's graph exposes the fire contract: a box centre and a box size.
    static bool IsFire(const VisualEffect& effect);
    /// The current values of a fire effect.
    static FireEffectParams Read(const VisualEffect& effect);

    /// A world point of the box from a point of the unit box (each axis -0.5..0.5).
    Vector3 BoxPoint(const Vector3& unitPoint) const;
    /// Flames may burn at `point`: inside the spread sphere and outside the put-out sphere.
    bool Burns(const Vector3& point) const;
};

} // namespace engine
