#pragma once

#include "engine/math/Types.h"

#include <array>

namespace engine::gl {

/// The per-frame values every lit surface reads: view, lights, fog and the sun's shadow.
struct SceneLighting {
    static constexpr int kMaxLights = 8;

    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 sunDirection{0.0f, -1.0f, 0.0f};
    Vector3 sunColor{0.0f};
    Vector3 ambientSky{0.0f};
    Vector3 ambientGround{0.0f};
    int lightCount = 0;
    /// Position and range; colour times intensity; spot axis and cosine of half the cone (-2 for
    /// point lights).
    std::array<Vector4, kMaxLights> lightPositionRange{};
    std::array<Vector4, kMaxLights> lightColor{};
    std::array<Vector4, kMaxLights> lightSpot{};
    /// Fog colour and density (0 for none).
    Vector4 fog{0.0f};
    /// World to shadow-map texture space (0..1 in x, y and depth).
    Matrix4 shadowMatrix{1.0f};
    /// 0 turns the sun's shadow off.
    float shadowStrength = 0.0f;
    float shadowTexel = 0.0f;
    unsigned shadowTexture = 0;
    /// Seconds of game time, for moving patterns.
    float time = 0.0f;
};

} // namespace engine::gl
