/*
 * Shared base for the traffic tests: it sets up a world with physics and builds lanes, lights and
 * cars in it. A test makes a lane first, may hang a light on one of its points, and then places a
 * car on it.
 */
#pragma once

#include "support/TestWorld.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficLane.h"
#include "packages/traffic/TrafficLight.h"

#include <initializer_list>

namespace traffic_testing {

/// A headless world with a physics service and helpers for lanes, lights and cars.
class TrafficTest : public testing_support::WorldTest {
protected:
    // Requests the physics service up front, so it exists before a test adds colliders.
    TrafficTest() { world.Service<engine::PhysicsWorld>(); }

    traffic::TrafficLane* MakeLane(std::initializer_list<engine::Vector3> corners, bool loop = false) {
        auto* lane = Make("lane")->AddComponent<traffic::TrafficLane>();
        for (const engine::Vector3& corner : corners) {
            lane->AddPoint(corner);
        }
        // A looped lane is closed by this flag, so callers do not repeat the first corner.
        lane->loop = loop;
        return lane;
    }

    traffic::TrafficLight* MakeLight(traffic::TrafficLight::LightState state) {
        auto* light = Make("light")->AddComponent<traffic::TrafficLight>();
        light->SetState(state);
        return light;
    }

    /// A car body: a kinematic box the sweeps of other cars see.
    traffic::TrafficCar* MakeCar(traffic::TrafficLane* lane, int point) {
        engine::SceneObject* object = Make("car");
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({1.8f, 1.4f, 4.0f});
        // Raised by half the height, so the bottom of the box is level with the car's origin.
        box->SetCenter({0, 0.7f, 0});
        object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* car = object->AddComponent<traffic::TrafficCar>();
        // Comes last, once the collider and the body are in place.
        car->PlaceOnLane(lane, point);
        return car;
    }

    static float X(const traffic::TrafficCar* car) { return car->transform()->position().x; }
};

} // namespace traffic_testing
