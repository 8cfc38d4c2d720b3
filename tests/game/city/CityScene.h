#pragma once

#include "support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/city/PersonController.h"
#include "game/city/Waypoint.h"
#include "game/city/WaypointNavigator.h"

#include "game/firefighter/MovementInput.h"
#include <memory>

#include <string>

namespace city_testing {

/// A headless world with helpers for walkers, waypoints and a player.
class CityTest : public testing_support::WorldTest {
protected:
    engine::PhysicsWorld& physics() { return world.Service<engine::PhysicsWorld>(); }

    /// The states and parameters the city's pedestrian animators carry.
    static std::shared_ptr<engine::AnimatorController> PedestrianAnimator() {
        auto controller = std::make_shared<engine::AnimatorController>();
        using Type = engine::AnimatorControllerParameterType;
        controller->parameters = {{"Move", Type::Bool}, {"Fall", Type::Bool}, {"Speed", Type::Float}};
        engine::AnimatorController::Layer base;
        base.name = "Base";
        base.states = {{"Walk", 1.0f}, {"fall", 1.0f, 1.0f, false}, {"Stand Up", 1.0f, 1.0f, false}};
        controller->layers = {base};
        return controller;
    }

    engine::Animator* AddAnimator(engine::SceneObject* object) {
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(PedestrianAnimator());
        return animator;
    }

    engine::SceneObject* MakePlayer(const engine::Vector3& position) {
        engine::SceneObject* player = Make("player");
        player->transform()->SetPosition(position);
        // The lookup only needs the controller to be there; switched off, it does not drive the player.
        player->AddComponent<game::MovementInput>()->SetEnabled(false);
        return player;
    }

    game::Waypoint* MakeWaypoint(const engine::Vector3& position, engine::SceneObject* parent = nullptr,
                                 float width = 0.0f) {
        engine::SceneObject* object = Make("waypoint", parent);
        object->transform()->SetPosition(position);
        auto* waypoint = object->AddComponent<game::Waypoint>();
        waypoint->with = width;
        return waypoint;
    }

    static void Link(game::Waypoint* from, game::Waypoint* to) {
        from->nextWaypoint = to;
        to->previousWaypont = from;
    }

    /// A walker standing at `position`, facing +z, with its controller made before its navigator.
    game::PersonController* MakeWalker(const engine::Vector3& position) {
        engine::SceneObject* object = Make("walker");
        object->transform()->SetPosition(position);
        AddAnimator(object);
        return object->AddComponent<game::PersonController>();
    }
};

} // namespace city_testing
