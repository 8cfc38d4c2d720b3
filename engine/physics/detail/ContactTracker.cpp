/*
 * Compares the pairs touching after a step with those of the step before and turns the difference
 * into enter, stay and exit events. Update gathers contacts from Bullet's manifolds by PairKey,
 * checks them against active_ and then replaces active_. Forget removes a collider's pairs outside
 * that cycle. Both return events without sending them, and Deliver passes them on afterwards, when
 * active_ already shows the new state.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/EventDelivery.h"
#include "engine/physics/detail/Proxies.h"
#include "engine/physics/detail/Simulation.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

namespace engine::detail {
namespace {

// Surfaces this close count as touching, so resting contacts do not flicker between steps.
constexpr float kContactOffset = 0.01f;

// The maps iterate in no fixed order, so sorting by registration number keeps the delivery order
// repeatable. Collision pairs come before trigger pairs of the same two colliders.
bool Before(const PairEvent& x, const PairEvent& y) {
    return std::tie(x.key.a, x.key.b, x.key.trigger, x.phase) <
           std::tie(y.key.a, y.key.b, y.key.trigger, y.phase);
}

} // namespace

// Mixes a and b differently, because a plain a ^ b would give the pairs (1, 2) and (4, 7) the same
// value. Every field that operator== compares takes part.
std::size_t PairKeyHash::operator()(const PairKey& key) const noexcept {
    const std::uint64_t mixed = key.a * 0x9E3779B97F4A7C15ull ^
                                (key.b + 0x632BE59BD9B4E019ull + (key.a << 6)) ^
                                (key.trigger ? 0xD1B54A32D192ED03ull : 0ull);
    return std::hash<std::uint64_t>{}(mixed);
}

std::vector<PairEvent> ContactTracker::Update(btDispatcher& dispatcher, const Simulation& simulation) {
    struct Touch {
        Pair pair;
        std::vector<ContactSample> contacts;
    };
    std::unordered_map<PairKey, Touch, PairKeyHash> touching;
    for (int m = 0, count = dispatcher.getNumManifolds(); m < count; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int c = 0, points = manifold->getNumContacts(); c < points; ++c) {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            // Bullet keeps manifold points for surfaces that are near but apart. The distance is
            // negative when they overlap, so those points pass.
            if (point.getDistance() > kContactOffset) {
                continue;
            }
            // On a compound body the point's index picks the member, so two members touching the
            // same floor form two separate pairs.
            ColliderProxy* a = ResolveCollider(manifold->getBody0(), point.m_index0);
            ColliderProxy* b = ResolveCollider(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b || !simulation.PairAllowed(simulation.SideOf(*a), simulation.SideOf(*b))) {
                continue;
            }
            ContactSample sample{ToEngine(point.getPositionWorldOnA()), ToEngine(point.getPositionWorldOnB()),
                                 ToEngine(point.m_normalWorldOnB), point.getDistance(),
                                 point.getAppliedImpulse()};
            // Bullet may report a pair in either order. If body 0 holds id 7 and body 1 id 3, the
            // sides are swapped and the normal negated, so it still runs from B towards A and the
            // pair keeps one key.
            if (b->id < a->id) {
                std::swap(a, b);
                std::swap(sample.pointOnA, sample.pointOnB);
                sample.normalOnB = -sample.normalOnB;
            }
            // The trigger flag is part of the key, so a pair that changes between solid and
            // trigger exits under the old key and enters under the new one.
            const PairKey key{a->id, b->id, a->trigger || b->trigger};
            // Points that share a key are collected in one Touch, even when they come from
            // different manifolds.
            Touch& touch = touching[key];
            touch.pair = {a, b};
            touch.contacts.push_back(sample);
        }
    }

    std::vector<PairEvent> events;
    events.reserve(touching.size() + active_.size());
    for (auto& [key, touch] : touching) {
        PairEvent event;
        // active_ still holds the previous step's pairs here, so it must not be replaced before
        // both loops have run.
        event.phase = active_.contains(key) ? PairEvent::Phase::Stay : PairEvent::Phase::Enter;
        event.key = key;
        event.a = touch.pair.a->collider;
        event.b = touch.pair.b->collider;
        event.contacts = std::move(touch.contacts);
        // Solving the contact changes the velocities, so the values from before the step are the
        // ones that show the impact.
        event.velocityA = simulation.VelocityBeforeStep(*touch.pair.a);
        event.velocityB = simulation.VelocityBeforeStep(*touch.pair.b);
        events.push_back(std::move(event));
    }
    // Exits carry no contacts and zero velocities. The stored proxies are read here, so a proxy
    // has to go through Forget before it is destroyed.
    for (const auto& [key, pair] : active_) {
        if (!touching.contains(key)) {
            PairEvent event;
            event.phase = PairEvent::Phase::Exit;
            event.key = key;
            event.a = pair.a->collider;
            event.b = pair.b->collider;
            events.push_back(std::move(event));
        }
    }
    active_.clear();
    for (const auto& [key, touch] : touching) {
        active_.emplace(key, touch.pair);
    }
    std::sort(events.begin(), events.end(), Before);
    return events;
}

// Scans all active pairs and erases those that include the proxy, reading both colliders before
// the entry goes. The caller has to deliver the returned exits.
std::vector<PairEvent> ContactTracker::Forget(const ColliderProxy& proxy) {
    std::vector<PairEvent> exits;
    for (auto it = active_.begin(); it != active_.end();) {
        if (it->second.a == &proxy || it->second.b == &proxy) {
            PairEvent event;
            event.phase = PairEvent::Phase::Exit;
            event.key = it->first;
            event.a = it->second.a->collider;
            event.b = it->second.b->collider;
            exits.push_back(std::move(event));
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(exits.begin(), exits.end(), Before);
    return exits;
}

// Walks the event list and not active_, so a handler that leads to Forget does not disturb this
// loop.
void ContactTracker::Deliver(const std::vector<PairEvent>& events) const {
    for (const PairEvent& event : events) {
        DeliverPairEvent(event, *this);
    }
}

} // namespace engine::detail
