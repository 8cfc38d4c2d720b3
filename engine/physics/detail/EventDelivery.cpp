/*
 * Turns pair events and controller hits into callbacks on components. DeliverPairEvent handles
 * side A and then side B, building a Collision from that side's point of view unless the pair is a
 * trigger. ToSide chooses the objects to notify, and ToObject calls their components one by one.
 * Handlers can change the scene at any point, so object, component and pair state is checked again
 * between calls.
 */
#include "engine/physics/detail/EventDelivery.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"

#include <string_view>

namespace engine::detail {
namespace {

// Asked right before each call, because an earlier handler may have disabled or destroyed this
// component or its object.
bool Receives(const Component& component) {
    return component.isActiveAndEnabled() && !component.destroyRequested() &&
           !component.gameObject()->destroyRequested();
}

// Handlers may add or destroy components of the object, so the receivers are fixed up front.
template <typename Call> void ToObject(SceneObject* object, std::string_view hook, Call&& call) {
    if (!object || object->destroyRequested()) {
        return;
    }
    // Looping over the live component list would break if a handler changed it. Components added
    // meanwhile miss this event, and those that are gone are skipped by the null check below.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(object->components().size());
    for (const auto& component : object->components()) {
        receivers.emplace_back(component.get());
    }
    for (const auto& receiver : receivers) {
        Component* component = receiver.Get();
        if (component && Receives(*component)) {
            Lifecycle::SafeCall(component, hook, [&] { call(*component); });
        }
    }
}

// Notifies the collider's own object first and then the object of its Rigidbody. The comparison
// keeps a collider that sits on the body's own object from hearing the event twice.
template <typename Call> void ToSide(Collider& collider, std::string_view hook, Call&& call) {
    SceneObject* own = collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    ToObject(own, hook, call);
    if (body && body->gameObject() != own) {
        ToObject(body->gameObject(), hook, call);
    }
}

// Builds what `self` is told about `other`. An exit event holds no samples or velocities, so its
// contact list is empty and its relative velocity zero.
Collision Describe(const PairEvent& event, bool sideA, Collider& self, Collider& other) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    // A collider that belongs to a body is reported as the body's object, which may be a different
    // one from the collider's own.
    collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject() : other.gameObject();
    collision.transform = collision.gameObject->transform();
    collision.contacts.reserve(event.contacts.size());
    for (const ContactSample& sample : event.contacts) {
        ContactPoint contact;
        // The two surface points differ when there is a gap or overlap, so the midpoint is
        // reported, and it is the same for both sides.
        contact.point = (sample.pointOnA + sample.pointOnB) * 0.5f;
        // The stored normal points from B to A, so flipping it for side B makes it point towards
        // the receiver on both sides.
        contact.normal = sideA ? sample.normalOnB : -sample.normalOnB;
        contact.separation = sample.distance;
        contact.thisCollider = &self;
        contact.otherCollider = &other;
        // Sums the contacts as vectors: impulses of 2 and 3 along an upward normal give (0, 5, 0).
        collision.impulse += contact.normal * sample.impulse;
        collision.contacts.push_back(contact);
    }
    // This is the other side's velocity as seen from the receiver. If A moves at 3 along x towards
    // a resting B, A gets -3 and B gets 3.
    collision.relativeVelocity =
        sideA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    return collision;
}

} // namespace

void DeliverPairEvent(const PairEvent& event, const ContactTracker& tracker) {
    const bool ongoing = event.phase != PairEvent::Phase::Exit;
    for (const bool sideA : {true, false}) {
        // Fetched again for each side, because handlers on side A may have destroyed either
        // collider.
        Collider* self = (sideA ? event.a : event.b).Get();
        Collider* other = (sideA ? event.b : event.a).Get();
        // An exit skips the active check, since its pair has already left the tracker by the time
        // it is delivered. For enter and stay, a pair that ended during side A's handlers is not
        // reported to side B.
        if (!self || !other || (ongoing && !tracker.IsActive(event.key))) {
            return;
        }
        if (event.key.trigger) {
            switch (event.phase) {
            case PairEvent::Phase::Enter:
                ToSide(*self, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*other); });
                break;
            case PairEvent::Phase::Stay:
                ToSide(*self, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(*other); });
                break;
            case PairEvent::Phase::Exit:
                ToSide(*self, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*other); });
                break;
            }
            continue;
        }
        // Made separately for each side, as normals, velocity and the self and other roles are
        // reversed.
        const Collision collision = Describe(event, sideA, *self, *other);
        switch (event.phase) {
        case PairEvent::Phase::Enter:
            ToSide(*self, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(collision); });
            break;
        case PairEvent::Phase::Stay:
            ToSide(*self, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(collision); });
            break;
        case PairEvent::Phase::Exit:
            ToSide(*self, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(collision); });
            break;
        }
    }
}

void DeliverControllerHit(CharacterController& controller, const ControllerColliderHit& hit) {
    ToObject(controller.gameObject(), "OnControllerColliderHit",
             [&](Component& c) { c.OnControllerColliderHit(hit); });
}

} // namespace engine::detail
