#include "engine/render/StreamEmitter.h"

#include "engine/math/Mathf.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kHitsPerMist = 2;
constexpr int kDropsPerHit = 2;
constexpr float kDropLifetime = 0.45f;
constexpr float kMistLifetime = 0.7f;
/// Drops on either side of a point of the stream that its line is averaged over.
constexpr std::ptrdiff_t kSmoothing = 4;
/// The jet widens as it flies: at the end of its life a drop's streak is this much wider.
constexpr float kSpreadWithAge = 1.2f;
/// Spray is water broken up: whiter than the jet.
constexpr Color kSprayColor{0.86f, 0.93f, 1.0f, 0.75f};
constexpr Color kMistColor{0.9f, 0.95f, 1.0f, 0.45f};

float AgeShare(const ParticleSystem::Particle& particle) {
    return particle.startLifetime > 0.0f
               ? Mathf::Clamp01(1.0f - particle.remainingLifetime / particle.startLifetime)
               : 0.0f;
}

/// Drops fade over their last fifth instead of vanishing.
float Fade(const ParticleSystem::Particle& particle) {
    const float left =
        particle.startLifetime > 0.0f ? particle.remainingLifetime / particle.startLifetime : 1.0f;
    return Mathf::Clamp01(left * 5.0f);
}

} // namespace

StreamEmitter::StreamEmitter(std::uint32_t seed) : state_(seed ? seed : 0x2545f491u) {}

float StreamEmitter::Random01() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

int StreamEmitter::Demand(int particleCount, int hitCount) const {
    // The live splash plus room for what this frame's hits add (droplets each, now and then mist).
    return std::max(particleCount, 0) + splashCount() + (kDropsPerHit + 1) * std::max(hitCount, 0);
}

void StreamEmitter::Advance(float deltaTime, const std::vector<ParticleCollisionEvent>& hits, int allowance) {
    const float dt = std::max(deltaTime, 0.0f);
    for (Splash& particle : splash_) {
        particle.age += dt;
        particle.position += particle.velocity * dt;
        if (particle.mist) {
            particle.velocity *= std::max(0.0f, 1.0f - 3.0f * dt);
        } else {
            particle.velocity.y -= kGravity * dt;
        }
    }
    std::erase_if(splash_, [](const Splash& particle) { return particle.age >= particle.lifetime; });

    for (const ParticleCollisionEvent& hit : hits) {
        if (splashCount() >= allowance) {
            break;
        }
        const float normalLength = glm::length(hit.normal);
        const Vector3 normal = normalLength > 0.0f ? hit.normal / normalLength : Vector3(0.0f, 1.0f, 0.0f);
        // Droplets leave the surface the way the water glanced off it, slowed, scattered.
        const Vector3 glance = hit.velocity - normal * (2.0f * glm::dot(hit.velocity, normal));
        for (int i = 0; i < kDropsPerHit && splashCount() < allowance; ++i) {
            Splash drop;
            drop.position = hit.intersection + normal * 0.05f;
            drop.velocity = glance * Random(0.15f, 0.3f) + normal * Random(0.8f, 2.2f) +
                            Vector3(Random(-1.2f, 1.2f), Random(0.2f, 1.4f), Random(-1.2f, 1.2f));
            drop.lifetime = kDropLifetime * Random(0.7f, 1.3f);
            drop.size = Random(0.06f, 0.12f);
            splash_.push_back(drop);
        }
        if (++hitsSinceMist_ >= kHitsPerMist && splashCount() < allowance) {
            hitsSinceMist_ = 0;
            Splash mist;
            mist.mist = true;
            mist.position = hit.intersection + normal * 0.15f;
            mist.velocity = normal * Random(0.3f, 0.8f) + Vector3(0.0f, Random(0.2f, 0.6f), 0.0f);
            mist.lifetime = kMistLifetime * Random(0.8f, 1.2f);
            mist.size = Random(0.35f, 0.55f);
            splash_.push_back(mist);
        }
    }
}

void StreamEmitter::AppendBillboards(const std::vector<ParticleSystem::Particle>& particles,
                                     const ParticleSystem::TrailModule& trails, int allowance,
                                     std::vector<Billboard>& out) const {
    int room = std::max(allowance, 0);
    for (const Splash& particle : splash_) {
        if (room <= 0) {
            return;
        }
        const float t = Mathf::Clamp01(particle.age / particle.lifetime);
        Billboard billboard;
        billboard.position = particle.position;
        if (particle.mist) {
            billboard.size = particle.size * (1.0f + 2.0f * t);
            billboard.color = kMistColor;
            billboard.color.a *= (1.0f - t) * (1.0f - t);
        } else {
            billboard.size = particle.size;
            billboard.color = kSprayColor;
            billboard.color.a *= 1.0f - t * t;
            billboard.additive = 0.3f;
        }
        out.push_back(billboard);
        --room;
    }
    if (particles.empty() || room <= 0) {
        return;
    }
    // Short of room, a streak spans several drops: the stream keeps its whole length.
    // The newest drop is always among those drawn: the stream starts at the nozzle.
    const std::size_t last = particles.size() - 1;
    const std::size_t gaps = std::max<std::size_t>(static_cast<std::size_t>(room), 2) - 1;
    const std::size_t stride = std::max<std::size_t>(1, (last + gaps - 1) / gaps);
    std::vector<const ParticleSystem::Particle*> run;
    auto flush = [&] {
        AppendStreaks(run, trails, static_cast<float>(stride), room, out);
        run.clear();
    };
    std::vector<std::size_t> picks;
    for (std::size_t i = 0; i < last; i += stride) {
        picks.push_back(i);
    }
    picks.push_back(last);
    for (std::size_t i : picks) {
        const ParticleSystem::Particle& drop = particles[i];
        if (drop.collisions == 0) {
            run.push_back(&drop);
            continue;
        }
        flush();
        if (room <= 0) {
            break;
        }
        Billboard spray;
        spray.position = drop.position;
        spray.size = drop.size * 1.2f;
        spray.color = kSprayColor;
        spray.color.a *= Fade(drop);
        spray.additive = 0.3f;
        out.push_back(spray);
        --room;
    }
    flush();
}

void StreamEmitter::AppendStreaks(const std::vector<const ParticleSystem::Particle*>& run,
                                  const ParticleSystem::TrailModule& trails, float stride, int& room,
                                  std::vector<Billboard>& out) {
    if (run.size() < 2) {
        return;
    }
    // Each drop leaves the nozzle a little off the jet's line; the stream follows their running
    // mean, so it reads as one smooth arc rather than a zigzag through the scattered drops.
    // The window is counted in drops, so it narrows as the stride widens; it is kept symmetric
    // (narrower toward the run's ends), so the mean stays on the arc and the ends stay put.
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(run.size());
    const std::ptrdiff_t window = kSmoothing / static_cast<std::ptrdiff_t>(std::max(stride, 1.0f));
    std::vector<Vector3> line(run.size());
    for (std::ptrdiff_t k = 0; k < count; ++k) {
        const std::ptrdiff_t reach = std::min({window, k, count - 1 - k});
        const std::ptrdiff_t from = k - reach;
        const std::ptrdiff_t to = k + reach;
        Vector3 sum(0.0f);
        for (std::ptrdiff_t j = from; j <= to; ++j) {
            sum += run[static_cast<std::size_t>(j)]->position;
        }
        line[static_cast<std::size_t>(k)] = sum / static_cast<float>(to - from + 1);
    }
    const float maxGap = std::max(trails.maxGap, 0.0f) * stride;
    const float widthShare = std::max(trails.widthMultiplier, 0.0f);
    auto width = [&](const ParticleSystem::Particle& drop) {
        return drop.size * widthShare * (1.0f + kSpreadWithAge * AgeShare(drop));
    };
    std::size_t anchor = 0;
    for (std::size_t k = 1; k < run.size() && room > 0; ++k) {
        const ParticleSystem::Particle& drop = *run[k];
        const float gap = glm::distance(line[anchor], line[k]);
        if (gap < width(drop) * 0.5f && k + 1 < run.size()) {
            // Drops of one frame leave the nozzle together; one streak covers them all.
            continue;
        }
        if (gap <= maxGap) {
            const ParticleSystem::Particle& back = *run[anchor];
            Billboard streak;
            streak.sprite = Billboard::Sprite::Streak;
            streak.position = 0.5f * (line[anchor] + line[k]);
            streak.axis = line[k] - line[anchor];
            streak.size = 0.5f * (width(drop) + width(back));
            streak.color = drop.color;
            streak.color.a *= std::min(Fade(drop), Fade(back));
            out.push_back(streak);
            --room;
        }
        anchor = k;
    }
}

} // namespace engine
