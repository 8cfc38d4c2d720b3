/*
 * Simulates the particles of one fire and turns them into billboards. Advance first refreshes the
 * cached tints, then ages, moves and removes particles, and only then spawns steam, smoulder and
 * flames, which draw in that order on one shared count of free slots. Fractional spawns carry over
 * between calls as debts, so rates hold at any frame length. SpawnFlame also learns what share of
 * attempts land where the fire burns, and Demand uses that share to estimate the budget.
 * AppendBillboards changes nothing and draws with the tints the last Advance left.
 */
#include "engine/render/FireEmitter.h"

#include "engine/math/Mathf.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinFlameRate = 8.0f;
constexpr float kMaxFlameRate = 400.0f;
/// Flames start just off the surface so the box does not hide their base.
constexpr float kSurfaceLift = 0.06f;
constexpr float kSmokeLifetime = 2.8f;
constexpr int kPuffsPerSteamBurst = 8;
constexpr float kSteamLifetime = 2.2f;
/// Smoke a dying fire gives off per second and square metre of its top, before it fades out.
constexpr float kSmoulderPerSquareMetre = 8.0f;
constexpr float kMinSmoulderRate = 3.0f;
constexpr float kSmoulderLifetime = 3.2f;

/// Top and the four sides; flames do not burn under an object.
float BurningArea(const Vector3& size) {
    // A box 1 wide, 2 high and 1 deep gives 1 + 2 * 2 * (1 + 1) = 9.
    return size.x * size.z + 2.0f * size.y * (size.x + size.z);
}

/// Flames shrink with the fire's strength but never quite to nothing while they still burn.
float StrengthScale(const FireEffectParams& params) {
    return 0.3f + 0.7f * params.strength;
}

/// Smoke per second from a fire that is burning out: strongest as it starts, gone when it is out.
float SmoulderRate(const FireEffectParams& params) {
    // A burn-out of 1 means the fire still burns fully, so it gives no smoulder; the rate is
    // highest just below 1 and falls linearly from there.
    if (params.burnOut >= 1.0f) {
        return 0.0f;
    }
    const float top = params.boxSize.x * params.boxSize.z;
    // The floor applies before the burn-out factor: a 0.5 by 0.5 top gives 2, raised to 3, which
    // is 1.5 per second at burn-out 0.5.
    return std::max(kSmoulderPerSquareMetre * top, kMinSmoulderRate) * params.burnOut;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return a + (b - a) * t;
}

/// Flames go from a pale yellow core through orange to a dark red tip.
Color FlameGradient(float t) {
    static constexpr Color kCore{1.0f, 0.86f, 0.5f, 1.0f};
    static constexpr Color kBody{1.0f, 0.5f, 0.1f, 1.0f};
    static constexpr Color kTip{0.80f, 0.16f, 0.04f, 1.0f};
    static constexpr Color kEmber{0.35f, 0.06f, 0.02f, 1.0f};
    // Each divisor is the width of its segment, so neighbouring segments meet in the same colour.
    // At t = 0.525 the second gives 0.225 / 0.45 = 0.5, halfway from body to tip.
    if (t < 0.3f) {
        return Lerp(kCore, kBody, t / 0.3f);
    }
    if (t < 0.75f) {
        return Lerp(kBody, kTip, (t - 0.3f) / 0.45f);
    }
    return Lerp(kTip, kEmber, (t - 0.75f) / 0.25f);
}

/// An HDR colour's hue at full strength.
Color Hue(const Color& color) {
    // Dividing by the largest channel keeps the ratios: (4, 2, 1) becomes (1, 0.5, 0.25). The
    // small floor avoids dividing by zero for black.
    const float peak = std::max({color.r, color.g, color.b, 1e-4f});
    return {color.r / peak, color.g / peak, color.b / peak, 1.0f};
}

} // namespace

// A zero state would stay zero through every shift and xor in Random01, so a zero seed is
// replaced.
FireEmitter::FireEmitter(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

float FireEmitter::Random01() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits times 2^-24 fit a float exactly, so the result lies in [0, 1) and cannot
    // round up to 1.
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

float FireEmitter::FlameRate(const FireEffectParams& params) {
    const float rate =
        std::clamp(kFlamesPerSquareMetre * BurningArea(params.boxSize), kMinFlameRate, kMaxFlameRate);
    // The multipliers come after the clamp, so the result can leave the 8 to 400 range. A unit
    // cube has area 5 and gives 50 per second at full strength, 20 at strength 0.
    return rate * params.burnOut * params.particleMultiplier * (0.4f + 0.6f * params.strength);
}

float FireEmitter::FlameLifetime(const FireEffectParams& params) {
    return (0.45f + 0.7f * std::max(params.flameLength, 0.0f)) * (0.5f + 0.5f * params.strength);
}

int FireEmitter::Demand(const FireEffectParams& params) const {
    const float smokeShare = std::clamp(0.5f * params.smokeMultiplier, 0.0f, 1.0f);
    // The steady number alive is births per second times lifetime, here counting only the attempts
    // expected to land where the fire burns.
    const float flames = FlameRate(params) * acceptance_ * FlameLifetime(params);
    // The share times 0.5 is the chance SpawnFlame rolls for smoke; change both together or the
    // estimate drifts from what is spawned.
    const float smoke = FlameRate(params) * acceptance_ * smokeShare * 0.5f * kSmokeLifetime;
    const float smoulder = SmoulderRate(params) * kSmoulderLifetime;
    const int steam = params.steamBursts * kPuffsPerSteamBurst;
    // Steam lives on after its burst, so what is alive counts, plus room for this frame's puffs.
    return std::max(liveCount(), static_cast<int>(std::ceil(flames + smoke + smoulder))) + steam;
}

// The learned acceptance and the random state survive, so a restart keeps its demand estimate and
// does not replay the same numbers.
void FireEmitter::Clear() {
    particles_.clear();
    flameDebt_ = 0.0f;
    smoulderDebt_ = 0.0f;
}

Vector3 FireEmitter::RandomSurfacePoint(const FireEffectParams& params) {
    const Vector3& s = params.boxSize;
    const float top = s.x * s.z, sideX = s.y * s.z, sideZ = s.y * s.x;
    // Faces are chosen in proportion to area by subtracting each in turn until the pick goes
    // negative. With top 1 and four sides of 2, a pick of 4 goes 3, 1, -1 and lands on the -X
    // side.
    float pick = Random01() * (top + 2.0f * sideX + 2.0f * sideZ);
    const float a = Random(-0.5f, 0.5f), b = Random(-0.5f, 0.5f);
    // Unit coordinates span the box from -0.5 to 0.5, so the lift is divided by each size to stay
    // the same distance on any box; the floor guards flat boxes.
    const float liftX = kSurfaceLift / std::max(s.x, 1e-3f), liftY = kSurfaceLift / std::max(s.y, 1e-3f),
                liftZ = kSurfaceLift / std::max(s.z, 1e-3f);
    Vector3 unit;
    if ((pick -= top) < 0.0f) {
        unit = {a, 0.5f + liftY, b};
    } else if ((pick -= sideX) < 0.0f) {
        unit = {0.5f + liftX, a, b};
    } else if ((pick -= sideX) < 0.0f) {
        unit = {-0.5f - liftX, a, b};
    } else if ((pick -= sideZ) < 0.0f) {
        unit = {a, b, 0.5f + liftZ};
    } else {
        unit = {a, b, -0.5f - liftZ};
    }
    return params.BoxPoint(unit);
}

void FireEmitter::SpawnFlame(const FireEffectParams& params, int& room) {
    const Vector3 point = RandomSurfacePoint(params);
    const bool burns = params.Burns(point);
    // A moving average: one miss takes 1.0 to 0.98. It is updated before the room check, so a full
    // budget does not distort the share.
    acceptance_ += ((burns ? 1.0f : 0.0f) - acceptance_) * 0.02f;
    if (!burns || room <= 0) {
        return;
    }
    const float area = BurningArea(params.boxSize);
    const float rise = (0.9f + 0.6f * params.flameLength) * std::max(params.flameSpeed, 0.1f);
    Particle flame;
    flame.kind = Kind::Flame;
    flame.position = point;
    flame.velocity = Vector3(Random(-0.15f, 0.15f), rise * Random(0.8f, 1.2f), Random(-0.15f, 0.15f)) +
                     params.wind * (0.25f * params.windMultiplier);
    flame.lifetime = FlameLifetime(params) * Random(0.75f, 1.25f);
    // The clamp bounds only the base size; the random, burn-out and strength factors can still
    // take a flame below 0.25 or above 1.6.
    flame.size = std::clamp(0.22f + 0.18f * std::sqrt(area), 0.25f, 1.6f) * Random(0.7f, 1.2f) *
                 (0.6f + 0.4f * params.burnOut) * StrengthScale(params);
    flame.phase = Random(0.0f, 2.0f * Mathf::Pi);
    particles_.push_back(flame);
    --room;

    const float smokeShare = std::clamp(0.5f * params.smokeMultiplier, 0.0f, 1.0f);
    // The flame may have taken the last slot, so room is checked again. At smoke multiplier 1 a
    // quarter of flames bring smoke; the clamped share limits it to half.
    if (room > 0 && Random01() < smokeShare * 0.5f) {
        Particle smoke;
        smoke.kind = Kind::Smoke;
        // Smoke starts at 70% of the height this flame will climb in its lifetime, though both are
        // born together.
        smoke.position = point + Vector3(0.0f, rise * flame.lifetime * 0.7f, 0.0f);
        smoke.velocity = Vector3(Random(-0.25f, 0.25f), 1.1f * Random(0.8f, 1.3f), Random(-0.25f, 0.25f)) +
                         params.wind * (0.6f * params.windMultiplier);
        smoke.lifetime = kSmokeLifetime * Random(0.8f, 1.2f);
        smoke.size = std::min(flame.size, 0.9f) * 1.2f;
        smoke.phase = Random(0.0f, 2.0f * Mathf::Pi);
        particles_.push_back(smoke);
        --room;
    }
}

void FireEmitter::SpawnSteam(const FireEffectParams& params, int& room) {
    // Each puff uses one slot, so a burst is cut short when room runs out.
    for (int i = 0; i < kPuffsPerSteamBurst && room > 0; ++i, --room) {
        Particle steam;
        steam.kind = Kind::Steam;
        steam.position =
            params.steamPosition + Vector3(Random(-0.2f, 0.2f), Random(0.0f, 0.3f), Random(-0.2f, 0.2f));
        // Steam billows up out of the fire, well above the flames' tips.
        steam.velocity = Vector3(Random(-0.7f, 0.7f), Random(1.6f, 3.0f), Random(-0.7f, 0.7f));
        steam.lifetime = kSteamLifetime * Random(0.75f, 1.25f);
        steam.size = Random(0.35f, 0.6f);
        steam.phase = Random(0.0f, 2.0f * Mathf::Pi);
        particles_.push_back(steam);
    }
}

// Does not check room itself; the caller must make sure a slot is free.
void FireEmitter::SpawnSmoulder(const FireEffectParams& params, int& room) {
    Particle smoke;
    smoke.kind = Kind::Smoulder;
    smoke.position = params.BoxPoint({Random(-0.4f, 0.4f), 0.5f, Random(-0.4f, 0.4f)});
    smoke.velocity = Vector3(Random(-0.2f, 0.2f), Random(0.6f, 1.1f), Random(-0.2f, 0.2f)) +
                     params.wind * (0.6f * params.windMultiplier);
    smoke.lifetime = kSmoulderLifetime * Random(0.8f, 1.2f);
    smoke.size =
        std::clamp(0.3f * std::sqrt(params.boxSize.x * params.boxSize.z), 0.25f, 0.8f) * Random(0.8f, 1.2f);
    smoke.phase = Random(0.0f, 2.0f * Mathf::Pi);
    particles_.push_back(smoke);
    --room;
}

void FireEmitter::Advance(float deltaTime, const FireEffectParams& params, int allowance) {
    flameTint_ = Hue(params.flameColor);
    flameBlend_ = std::clamp(params.flameColorBlend, 0.0f, 1.0f);
    static constexpr Color kSmokeGrey{0.24f, 0.23f, 0.22f, 1.0f};
    // The HDR colour is scaled to a tenth and then averaged with the grey: a red of 1 ends as
    // (0.24 + 0.1) / 2 = 0.17.
    const Color smokeHue = params.smokeColor * 0.1f;
    smokeTint_ = Lerp(kSmokeGrey, {smokeHue.r, smokeHue.g, smokeHue.b, 1.0f}, 0.5f);
    smokeOpacity_ = std::clamp(params.smokeAlpha * 28.0f, 0.05f, 0.6f);

    const float dt = std::max(deltaTime, 0.0f);
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.position += particle.velocity * dt;
        if (particle.kind == Kind::Steam) {
            // Drag slows the steam; the floor at 0 stops a step longer than 1.25 s from reversing
            // its direction.
            particle.velocity *= std::max(0.0f, 1.0f - 0.8f * dt);
        }
    }
    // Water puts flames out where it lands, not just stops new ones.
    std::erase_if(particles_, [&](const Particle& particle) {
        // Removal precedes the room count below, so freed slots can be reused in the same call. A
        // put-out radius of 0 disables the sphere, and smoke and steam pass through it.
        return particle.age >= particle.lifetime ||
               (particle.kind == Kind::Flame && params.putOutRadius > 0.0f &&
                glm::distance(particle.position, params.putOutCenter) < params.putOutRadius);
    });

    // Negative when the allowance drops below the live count; nothing is culled then, spawning
    // just waits for particles to expire.
    int room = allowance - liveCount();
    if (params.steamBursts > 0) {
        for (int burst = 0; burst < params.steamBursts; ++burst) {
            SpawnSteam(params, room);
        }
    }
    // The cap allows at most two puffs per call, even after a long wait for room.
    smoulderDebt_ = std::min(smoulderDebt_ + SmoulderRate(params) * dt, 2.0f);
    while (smoulderDebt_ >= 1.0f && room > 0) {
        smoulderDebt_ -= 1.0f;
        SpawnSmoulder(params, room);
    }
    // At 50 per second and 1/60 s steps the debt grows by about 0.83: no flame on the first step,
    // one on the second, with 0.67 carried over.
    flameDebt_ += FlameRate(params) * dt;
    // A long stall must not release a whole second of flames at one spot.
    flameDebt_ = std::min(flameDebt_, FlameRate(params) * 0.25f + 1.0f);
    // Runs even without room, unlike the smoulder loop: attempts still pay off the debt and keep
    // the acceptance share current.
    while (flameDebt_ >= 1.0f) {
        flameDebt_ -= 1.0f;
        SpawnFlame(params, room);
    }
}

void FireEmitter::AppendBillboards(std::vector<Billboard>& out) const {
    for (const Particle& particle : particles_) {
        const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        Billboard billboard;
        billboard.position = particle.position;
        switch (particle.kind) {
        case Kind::Flame: {
            const float wobble = 0.08f * particle.size;
            // The sway moves only the billboard, so it never builds up in the simulated position.
            // The random phase keeps flames out of step.
            billboard.position += Vector3(std::sin(particle.age * 7.0f + particle.phase) * wobble, 0.0f,
                                          std::cos(particle.age * 5.0f + particle.phase) * wobble);
            billboard.size = particle.size * (1.0f - 0.55f * t);
            // The tint weakens with age, so a dying flame returns to the gradient's own dark red.
            Color color = Lerp(FlameGradient(t), {flameTint_.r, flameTint_.g * 0.65f, flameTint_.b, 1.0f},
                               flameBlend_ * (1.0f - t));
            // Nearly opaque at their brightest, so a fire reads as a hot yellow core from across the
            // street and not as an orange haze over the wall behind it.
            color.a = std::min(t / 0.12f, 1.0f) * std::pow(1.0f - t, 0.8f) * 0.9f;
            billboard.color = color;
            billboard.additive = 0.5f;
            billboard.sprite = Billboard::Sprite::Flame;
            break;
        }
        case Kind::Smoke: {
            billboard.size = particle.size * (1.0f + 2.0f * t);
            billboard.color = smokeTint_;
            // Smoke thickens above the flames rather than at their roots.
            billboard.color.a = smokeOpacity_ * std::min(t / 0.3f, 1.0f) * (1.0f - t);
            billboard.rotation = particle.phase + particle.age * 0.4f;
            break;
        }
        case Kind::Steam: {
            billboard.size = particle.size * (1.0f + 2.5f * t);
            // Dense white as it bursts out, thinning as it spreads.
            billboard.color = {0.96f, 0.97f, 0.99f,
                               0.8f * std::min(t / 0.08f, 1.0f) * std::pow(1.0f - t, 1.5f)};
            billboard.rotation = particle.phase + particle.age * 0.3f;
            break;
        }
        case Kind::Smoulder: {
            billboard.size = particle.size * (1.0f + 2.5f * t);
            billboard.color = {0.55f, 0.55f, 0.56f, 0.45f * std::min(t / 0.2f, 1.0f) * (1.0f - t)};
            billboard.rotation = particle.phase + particle.age * 0.3f;
            break;
        }
        }
        out.push_back(billboard);
    }
}

} // namespace engine
