#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
}

namespace engine::detail {

class Simulation;
struct ColliderProxy;

/// Two colliders by registration number (a < b) and whether the pair is a trigger overlap.
struct PairKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool trigger = false;
    bool operator==(const PairKey&) const = default;
};

struct PairKeyHash {
    std::size_t operator()(const PairKey& key) const noexcept;
};

/// One Bullet contact of a pair, with A and B as in the pair key.
struct ContactSample {
    Vector3 pointOnA{0.0f};
    Vector3 pointOnB{0.0f};
    /// Unit normal from B towards A.
    Vector3 normalOnB{0.0f};
    float distance = 0.0f;
    float impulse = 0.0f;
};

struct PairEvent {
    enum class Phase { Exit, Enter, Stay };
    Phase phase = Phase::Enter;
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    std::vector<ContactSample> contacts;
    Vector3 velocityA{0.0f};
    Vector3 velocityB{0.0f};
};

/// Which pairs touch, step to step, and the enter/stay/exit events that follow.
class ContactTracker {
public:
    /// Reads this step's touching pairs from the manifolds and returns the events, ordered by pair.
    std::vector<PairEvent> Update(btDispatcher& dispatcher, const Simulation& simulation);
    /// Ends every pair of `proxy` and returns their exits.
    std::vector<PairEvent> Forget(const ColliderProxy& proxy);
    bool IsActive(const PairKey& key) const { return active_.contains(key); }
    /// Delivers the events in order; a pair that ended meanwhile gets no further enter or stay.
    void Deliver(const std::vector<PairEvent>& events) const;

private:
    struct Pair {
        ColliderProxy* a = nullptr;
        ColliderProxy* b = nullptr;
    };
    std::unordered_map<PairKey, Pair, PairKeyHash> active_;
};

} // namespace engine::detail
