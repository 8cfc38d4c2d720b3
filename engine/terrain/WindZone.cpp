/*
 * Computes wind as a steady push with a sine pulse plus noise, and sums it over the zones of the
 * current world. Enabling a zone enters it in the world's WindZones service and disabling takes it
 * out, so TotalForceAt and AnyActive see just the registered zones.
 */
#include "engine/terrain/WindZone.h"

#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"
#include "engine/terrain/WindZones.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

// Gusts vary over roughly ten metres and a few seconds; each axis reads its own stretch of noise.
Vector3 Gust(const Vector3& position, float time) {
    const float x = position.x * 0.1f, z = position.z * 0.1f;
    // Noise of 0..1 is stretched to -1..1 so gusts push both ways. Time shifts the sample point,
    // moving the pattern 5 metres per second.
    return {PerlinNoise(x + time * 0.5f, z) * 2.0f - 1.0f,
            PerlinNoise(x + 37.0f, z + time * 0.5f) * 2.0f - 1.0f,
            PerlinNoise(x - time * 0.5f, z + 91.0f) * 2.0f - 1.0f};
}

} // namespace

Vector3 WindZone::ForceAt(const Vector3& position, float time) const {
    Vector3 direction = transform()->forward();
    float falloff = 1.0f;
    if (mode == WindZoneMode::Spherical) {
        const Vector3 offset = position - transform()->position();
        const float distance = glm::length(offset);
        // The centre has no outward direction, and returning here also keeps a zero distance or
        // radius out of the divisions below.
        if (distance >= radius || distance <= 0.0f) {
            return Vector3(0.0f);
        }
        direction = offset / distance;
        // At 5 metres from a zone of radius 20 this is 0.75.
        falloff = 1.0f - distance / radius;
    }
    // With the defaults, the strength swings between 0.5 and 1.5 once every 100 seconds.
    const float pulse =
        windMain * windPulseMagnitude * std::sin(2.0f * Mathf::Pi * windPulseFrequency * time);
    const Vector3 turbulence = windTurbulence != 0.0f ? Gust(position, time) * windTurbulence : Vector3(0.0f);
    return (direction * (windMain + pulse) + turbulence) * falloff;
}

Vector3 WindZone::TotalForceAt(const Vector3& position, float time) {
    Vector3 total(0.0f);
    if (auto* registry = World::Current().FindService<WindZones>()) {
        registry->zones.ForEach([&](WindZone& zone) { total += zone.ForceAt(position, time); });
    }
    return total;
}

bool WindZone::AnyActive() {
    const auto* registry = World::Current().FindService<WindZones>();
    return registry && !registry->zones.items().empty();
}

void WindZone::OnEnable() {
    World::Current().Service<WindZones>().zones.Add(this);
}

void WindZone::OnDisable() {
    // Without this removal, TotalForceAt would go on calling the disabled zone.
    if (auto* registry = World::Current().FindService<WindZones>()) {
        registry->zones.Remove(this);
    }
}

} // namespace engine
