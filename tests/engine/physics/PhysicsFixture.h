/*
 * Gives physics tests a world with small scene builders and a component that records callbacks.
 * The builders create a named object, place it, then add and size its collider, and the body
 * variants add a Rigidbody last. Listen attaches a recorder to any component's object, and all
 * recorders write to one journal, so the order of events across objects can be checked. Nothing is
 * recorded for an object until Listen has been called on it.
 */
#pragma once

#include "support/TestWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace physics_testing {

/// Writes every physics callback it receives as "Hook:other" into a shared journal, and keeps the
/// last collision it was given.
class ContactJournal : public engine::Component {
public:
    // Keeps only the pointer, so the journal must outlive the component.
    explicit ContactJournal(std::vector<std::string>* journal) : journal_(journal) {}

    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        // Only an enter is stored here; stay and exit leave just a journal line.
        lastEnter = collision;
        Note("CollisionEnter", *collision.collider);
    }
    void OnCollisionStay(const engine::Collision& collision) override {
        Note("CollisionStay", *collision.collider);
    }
    void OnCollisionExit(const engine::Collision& collision) override {
        Note("CollisionExit", *collision.collider);
    }
    // Controller hits stay out of the shared journal. A walking character touches the floor again
    // and again, and those lines would shift the positions that tests read, such as journal[1].
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override { hits.push_back(hit); }

    engine::Collision lastEnter;
    std::vector<engine::ControllerColliderHit> hits;

private:
    // The receiver's name comes first: a listener on "character" entering "zone" writes "character
    // TriggerEnter:zone".
    void Note(const char* hook, const engine::Collider& other) {
        journal_->push_back(name() + " " + hook + ":" + other.name());
    }
    std::vector<std::string>* journal_;
};

/// A headless world with helpers that build small physics scenes.
class PhysicsTest : public testing_support::WorldTest {
protected:
    engine::PhysicsWorld& physics() { return world.Service<engine::PhysicsWorld>(); }

    /// Runs `count` frames of exactly one fixed step each.
    void FixedSteps(int count) { Frames(count, engine::Time::fixedDeltaTime()); }

    /// A static box whose top face is at y = 0.
    engine::BoxCollider* CreateFloor(const engine::Vector3& size = {40, 1, 40}) {
        // Lowers the centre by half the height: with the default height of 1 it sits at y = -0.5
        // and the top at 0.
        return CreateBox("floor", {0, -size.y * 0.5f, 0}, size);
    }
    engine::BoxCollider* CreateBox(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size = {1, 1, 1}, bool trigger = false) {
        engine::SceneObject* object = Make(name);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        // The size goes on the collider and the transform's scale stays untouched, so a child
        // attached later isn't stretched.
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    engine::Rigidbody* CreateBoxBody(const std::string& name, const engine::Vector3& position,
                                     const engine::Vector3& size = {1, 1, 1}, bool kinematic = false) {
        engine::BoxCollider* box = CreateBox(name, position, size);
        // The body joins the object that already carries the box, which is how the collider
        // becomes attached to it.
        auto* body = box->gameObject()->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(kinematic);
        return body;
    }
    engine::Rigidbody* CreateSphereBody(const std::string& name, const engine::Vector3& position,
                                        float radius, bool kinematic = false) {
        engine::SceneObject* object = Make(name);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(kinematic);
        return body;
    }
    /// A 2 m tall, 0.5 m radius character standing with its feet at `feet`.
    engine::CharacterController* CreateCharacter(const engine::Vector3& feet) {
        engine::SceneObject* object = Make("character");
        object->transform()->SetPosition(feet);
        auto* controller = object->AddComponent<engine::CharacterController>();
        // Raises the capsule so that the transform sits at its feet. Height and radius aren't set
        // here: the 2 m and 0.5 m are the controller's own defaults.
        controller->SetCenter({0, 1, 0});
        return controller;
    }
    ContactJournal* Listen(engine::Component* on) {
        // Any component will do as the target, since the recorder goes on its object. A second
        // call on the same object adds a second recorder and doubles its journal lines.
        return on->gameObject()->AddComponent<ContactJournal>(&journal);
    }
};

} // namespace physics_testing
