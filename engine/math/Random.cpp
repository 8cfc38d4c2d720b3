#include "engine/math/Random.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// SplitMix64 spreads a small seed over the whole state; xorshift128+ is fast, has a long period and
// is fully defined here, unlike std distributions whose output differs between standard libraries.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class XorShift128Plus {
public:
    explicit XorShift128Plus(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed) {
        std::uint64_t x = seed;
        s0_ = SplitMix64(x);
        s1_ = SplitMix64(x);
    }

    std::uint64_t Next() {
        std::uint64_t a = s0_;
        const std::uint64_t b = s1_;
        s0_ = b;
        a ^= a << 23;
        s1_ = a ^ b ^ (a >> 17) ^ (b >> 26);
        return s1_ + b;
    }

private:
    std::uint64_t s0_ = 0;
    std::uint64_t s1_ = 0;
};

constexpr std::uint32_t kDefaultSeed = 0x5EEDu;

XorShift128Plus& Generator() {
    static XorShift128Plus generator(kDefaultSeed);
    return generator;
}

} // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().Seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejecting the lowest (2^64 mod span) raw values leaves a range that is a whole number of spans,
    // so the modulo below has no bias.
    const std::uint64_t rejectBelow = (0 - span) % span;
    std::uint64_t raw = Generator().Next();
    while (raw < rejectBelow) {
        raw = Generator().Next();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(raw % span));
}

float Random::Range(float min, float maxInclusive) {
    const float t = Value();
    // The convex form hits both ends exactly at t = 0 and t = 1; the clamp absorbs rounding between.
    const float value = min * (1.0f - t) + maxInclusive * t;
    return std::clamp(value, std::fmin(min, maxInclusive), std::fmax(min, maxInclusive));
}

float Random::Value() {
    // 24 bits fill a float mantissa; dividing by 2^24 - 1 makes 1 itself reachable.
    constexpr float kMax24 = static_cast<float>((1u << 24) - 1u);
    return static_cast<float>(Generator().Next() >> 40) / kMax24;
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    // Uniform height and azimuth give a uniform direction (Archimedes' hat-box theorem).
    const float z = Range(-1.0f, 1.0f);
    const float azimuth = Range(0.0f, 2.0f * Mathf::Pi);
    const float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {ring * std::cos(azimuth), ring * std::sin(azimuth), z};
}

} // namespace engine
