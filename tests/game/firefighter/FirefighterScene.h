/*
 * Builds in code the small world that the firefighter tests share: a floor, a camera, an on-screen
 * stick and a player who can walk. Each Make function returns a finished object, and the members
 * below keep those objects along with the components that tests use most. Derived fixtures add
 * their own objects and advance everything with Step, so one frame always matches one physics
 * step.
 */
#pragma once

#include "support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/firefighter/Joystick.h"
#include "game/firefighter/MovementInput.h"

#include <memory>
#include <string>

namespace testing_support {

/// A floor, a main camera looking along +Z, a 200x200 stick in the lower left of a 1280x720 HUD and
/// a firefighter standing on the floor at the origin. Frames are one fixed step long.
class FirefighterScene : public WorldTest {
protected:
    // 50 frames make one simulated second, so Step(25) runs half a second.
    static constexpr float kStep = 0.02f;
    static constexpr int kPlayerLayer = 8;
    static constexpr engine::Vector2 kStickCentre{140, 140};

    // Members are built from top to bottom, and stick, movement and animator are fetched from
    // objects made just above them. Moving one above its object would read a pointer that isn't
    // set yet.
    engine::ScriptedInput& script = world.Service<engine::InputSystem>().scripted();
    engine::SceneObject* floor = MakeFloor();
    engine::SceneObject* cameraObject = MakeCamera();
    engine::SceneObject* stickObject = MakeStick();
    game::Joystick* stick = stickObject->GetComponent<game::Joystick>();
    engine::SceneObject* player = MakePlayer();
    game::MovementInput* movement = player->GetComponent<game::MovementInput>();
    engine::Animator* animator = player->GetComponent<engine::Animator>();

    void Step(int count = 1) { Frames(count, kStep); }

    engine::SceneObject* MakeFloor() {
        engine::SceneObject* object = Make("Floor");
        // The box is 1 m thick, so a centre at -0.5 puts its top exactly at y = 0.
        object->transform()->SetPosition({0, -0.5f, 0});
        object->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
        return object;
    }
    engine::SceneObject* MakeCamera() {
        engine::SceneObject* object = Make("Main Camera");
        object->SetTag("MainCamera");
        // No rotation is set, so the camera keeps the default view along +Z, and pushing the stick
        // up means walking toward +Z.
        object->transform()->SetPosition({0, 2, -4});
        object->AddComponent<engine::Camera>();
        return object;
    }
    engine::SceneObject* MakeStick() {
        engine::SceneObject* canvas = Make("HUD");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* base = Make("Joystick", canvas);
        auto& rect = engine::RectTransform::Ensure(*base);
        rect.sizeDelta = {200, 200};
        // Half the 1280x720 canvas is taken off, because anchored positions count from its centre:
        // (140, 140) becomes (-500, -220).
        rect.SetAnchoredPosition(kStickCentre - engine::Vector2(640, 360));
        base->AddComponent<engine::Image>();
        engine::SceneObject* handle = Make("Handle", base);
        engine::RectTransform::Ensure(*handle).sizeDelta = {80, 80};
        handle->AddComponent<engine::Image>();
        engine::SceneObject* arrows = Make("Arrows", handle);
        engine::RectTransform::Ensure(*arrows).sizeDelta = {80, 80};
        // The arrows cover the whole handle, so they are taken out of hit testing and touches
        // reach the handle or the base beneath.
        arrows->AddComponent<engine::Image>()->raycastTarget = false;
        // Added last, when the handle and arrows already exist, so it can find its children from
        // the start.
        base->AddComponent<game::Joystick>();
        return base;
    }
    engine::SceneObject* MakePlayer() {
        engine::SceneObject* object = Make("Firefighter");
        object->SetLayer(kPlayerLayer);
        // With his centre at 1 m and the ground check 1 m below it, the check lies right on the
        // floor's surface.
        object->transform()->SetPosition({0, 1.0f, 0});
        auto controller = std::make_shared<engine::AnimatorController>();
        using Type = engine::AnimatorControllerParameterType;
        // CanRun starts at 1, so he is able to run until something such as the hose turns it off.
        controller->parameters = {{"InputX", Type::Float, 0},
                                  {"InputZ", Type::Float, 0},
                                  {"InputMagnitude", Type::Float, 0},
                                  {"CanRun", Type::Bool, 1}};
        controller->layers = {{"Base", 1, {{"Idle"}}, "Idle", {}}};
        object->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        object->AddComponent<engine::CharacterController>();
        engine::SceneObject* feet = Make("GroundCheck", object);
        feet->transform()->SetLocalPosition({0, -1.0f, 0});
        auto* made = object->AddComponent<game::MovementInput>();
        made->groundCheck = feet->transform();
        // Only layer 0 counts as ground. The player is on layer 8, so his own collider can't make
        // him seem to be standing on something.
        made->groundLayer = 1 << 0;
        return object;
    }
};

} // namespace testing_support
