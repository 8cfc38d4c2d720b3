#pragma once

#include "engine/render/Billboard.h"
#include "engine/render/FireEffectParams.h"

#include <cstdint>
#include <vector>

namespace engine {

/// The particles of one fire effect: flames born on the burning box's top and sides where the fire
/// may burn, smoke rising from the flames' tips, white steam billowing up from each steam burst, and
/// grey smoke off the top of a fire that is burning out. Rates follow the box's surface and the
/// burn-out and particle multipliers; flames shrink with the fire's strength, bend with the wind and
/// die where the put-out sphere reaches them. Runs on its own random numbers, so drawing never changes the
/// game's.
class FireEmitter {
public:
    /// Flames born per second and square metre of burning surface, before multipliers.
    static constexpr float kFlamesPerSquareMetre = 10.0f;

    explicit FireEmitter(std::uint32_t seed);

    /// Ages, moves and spawns by `deltaTime` seconds; spawns stop once `allowance` particles live.
    void Advance(float deltaTime, const FireEffectParams& params, int allowance);
    /// Particles this fire keeps alive at its current rates: what it asks of the budget.
    int Demand(const FireEffectParams& params) const;
    int liveCount() const { return static_cast<int>(particles_.size()); }
    /// Drops every particle (the graph was restarted).
    void Clear();
    /// Appends the live particles as billboards.
    void AppendBillboards(std::vector<Billboard>& out) const;

    /// Flame spawn attempts per second: surface rate times burn-out and particle multipliers.
    static float FlameRate(const FireEffectParams& params);
    /// Seconds a flame lives on average.
    static float FlameLifetime(const FireEffectParams& params);

private:
    enum class Kind { Flame, Smoke, Steam, Smoulder };
    struct Particle {
        Kind kind = Kind::Flame;
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float phase = 0.0f;
    };

    float Random01();
    float Random(float low, float high) { return low + (high - low) * Random01(); }
    Vector3 RandomSurfacePoint(const FireEffectParams& params);
    void SpawnFlame(const FireEffectParams& params, int& room);
    void SpawnSteam(const FireEffectParams& params, int& room);
    void SpawnSmoulder(const FireEffectParams& params, int& room);

    std::vector<Particle> particles_;
    float flameDebt_ = 0.0f;
    float smoulderDebt_ = 0.0f;
    /// Share of recent flame attempts that fell where the fire burns, for the demand estimate.
    float acceptance_ = 1.0f;
    std::uint32_t state_;
    Color flameTint_ = Color::White();
    Color smokeTint_ = Color::White();
    float flameBlend_ = 0.0f;
    float smokeOpacity_ = 0.3f;
};

} // namespace engine
