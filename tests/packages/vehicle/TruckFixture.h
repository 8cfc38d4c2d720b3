#pragma once

#include "support/TestWorld.h"

#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/VehicleController.h"

#include <functional>

namespace vehicle_testing {

/// A flat floor, kilometres wide, with its top at y = 0 and a two-axle truck of boxes standing on it:
/// front wheels steer and carry wheel meshes, rear wheels drive.
class TruckTest : public testing_support::WorldTest {
protected:
    TruckTest() {
        // Long runs to top speed need kilometres of road.
        floor = Make("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({4000, 1, 4000});

        engine::SceneObject* root = Make("Truck");
        root->transform()->SetPosition({0, 0.3f, 0});
        AddBox(root, "Chassis", {0, 1.4f, 0}, {2.5f, 1.0f, 8.0f});
        AddBox(root, "Cab", {0, 2.4f, 2.8f}, {2.5f, 1.0f, 2.2f});
        truck = root->AddComponent<vehicle::VehicleController>();
        for (const float x : {-1.05f, 1.05f}) {
            vehicle::WheelSetup front;
            front.localPosition = {x, 1.0f, 2.6f};
            front.steers = true;
            front.visual = Make("Front Wheel", root)->transform();
            truck->AddWheel(front);
        }
        truck->AddAxle(-2.6f, 1.05f, 1.0f, false, true);
    }

    engine::BoxCollider* AddBox(engine::SceneObject* parent, const char* name, engine::Vector3 centre,
                                engine::Vector3 size) {
        engine::SceneObject* piece = Make(name, parent);
        piece->transform()->SetLocalPosition(centre);
        auto* box = piece->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    engine::Transform& frame() { return *truck->transform(); }
    engine::Rigidbody& body() { return *truck->body(); }

    /// Lets the truck settle on its springs.
    void Settle() { Simulate(2.0f); }

    /// Puts the truck back at the origin, at rest and facing +Z, and lets it settle.
    void Park() {
        truck->ClearExternalInput();
        body().SetVelocity(engine::Vector3(0.0f));
        body().SetAngularVelocity(engine::Vector3(0.0f));
        frame().SetPositionAndRotation({0, 0.3f, 0}, engine::Quaternion(1, 0, 0, 0));
        Settle();
    }

    /// Frames until `done` holds or `seconds` pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            Frame();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    /// Full throttle until the truck reaches `kmh`; fails the test if it never does.
    void DriveUpTo(float kmh) {
        truck->SetExternalInput(1, 0, 0, 0);
        ASSERT_TRUE(RunUntil([&] { return truck->speed() >= kmh; }, 60.0f)) << "never reached " << kmh;
    }

    engine::SceneObject* floor = nullptr;
    vehicle::VehicleController* truck = nullptr;
};

} // namespace vehicle_testing
