#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/netsdk/SerializationStream.h"

#include <limits>
#include <vector>

namespace game {

/// The firefighter's controller. Each physics step it reads the on-screen stick, feeds the
/// animator, walks the character relative to the camera, keeps it on the ground with its own
/// gravity, finds the closest truck door and hose point and reports both to the HUD. A pending
/// truck or hose request leaves the character to the approach driven by its abilities. In a
/// multiplayer game the owner's copy streams its pose and every other copy glides toward it.
class MovementInput final : public engine::Component, public netsdk::Observable {
public:
    /// Stick horizontal and vertical of the current step.
    float InputX = 0.0f;
    float InputZ = 0.0f;
    /// Camera-relative move direction; y is always 0.
    engine::Vector3 desiredMoveDirection{0.0f, 0.0f, 0.0f};
    /// False while the hose is held: movement is slowed and the body faces the camera.
    bool canRun = true;
    /// Master switch of the player's input (off after a failed mission, in menus).
    bool canControl = true;
    /// Keeps the body from turning toward the move direction.
    bool blockPlayerRotation = false;
    /// Blend factor of each turning step (set on the scene).
    float desiredRotationSpeed = 0.1f;
    /// Squared stick deflection of this step, after the hose clamp.
    float speed = 0.0f;
    /// `speed` above which the character moves (set on the scene).
    float allowPlayerRotation = 0.1f;
    /// Camera rigs that follow this player when it is the local player of a networked game.
    std::vector<engine::Ref<camera_rig::OrbitCamera>> camRigs;
    bool isGrounded = false;
    /// Layers counted as ground (set on the scene).
    engine::LayerMask groundLayer;
    /// Centre of the ground check sphere (set on the scene).
    engine::Ref<engine::Transform> groundCheck;
    /// Radius of the ground check sphere, metres.
    float groundDistance = 0.4f;
    /// The physics gravity along y, m/s², read before the first frame.
    float gravity = 0.0f;
    /// Current fall speed, m/s; -2 while grounded.
    float verticalVelocity = 0.0f;
    /// (0, verticalVelocity, 0).
    engine::Vector3 moveVector{0.0f, 0.0f, 0.0f};
    /// Ground-plane distances found this step; infinite when there is none.
    float distanceToClosestDoor = std::numeric_limits<float>::infinity();
    float distanceToClosestHose = std::numeric_limits<float>::infinity();
    /// The objects found this step; empty when there is none.
    engine::Ref<engine::SceneObject> closestDoor;
    engine::Ref<engine::SceneObject> closestHose;
    /// The player asked to get into a truck (and stays set while seated).
    bool carAvailability = false;
    /// The player asked to take or return the hose.
    bool hoseAvailability = false;
    /// An interaction is in progress; the HUD buttons are ignored meanwhile.
    bool startedAction = false;
    /// Last pose received from the owner of a remote player; the spawn pose until then.
    engine::Vector3 networkPosition{0.0f, 0.0f, 0.0f};
    engine::Quaternion networkRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// The main camera's transform, cached before the first frame.
    engine::Ref<engine::Transform> cameraTransform;

    /// Replaces the networked local `player` (destroyed for everyone) with a new networked copy of
    /// `playerTemplate`'s object at `position`, keeping the old player's rotation. `player` reads
    /// empty when the copy cannot be made (outside a room, unknown template).
    static void RefreshInstance(engine::Ref<MovementInput>& player, const MovementInput& playerTemplate,
                                engine::Vector3 position);

    /// One approach step toward `closestObj` on the ground plane; true once within 0.5 of it, or once
    /// he has made no headway toward it for a second (the truck's body or a wall stands in the
    /// straight way), so a request the HUD offered never leaves him walking into the truck for good.
    bool ReachedInteractionObject(float distanceToObj, const engine::Ref<engine::Transform>& closestObj);
    /// One direct move step toward `target` at the current `speed`.
    void MoveTowardsTarget(const engine::Vector3& target);
    /// Stops the walk animation and lets the stick glide back to rest.
    void StopCharacter();

    /// The owner writes position then rotation; the other copies read them in that order.
    void OnSerializeView(netsdk::SerializationStream& stream) override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    /// Pushes loose bodies the character walks into (never traffic cars).
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

private:
    /// Offline: not a networked copy, or not a multiplayer game. Local: the owner's copy. Remote:
    /// another player's copy.
    enum class NetworkRole { Offline, Local, Remote };
    NetworkRole Role() const;
    void InputStep(float dt);
    void MovementStep(float dt);

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::CharacterController> controller_;
    /// The approach under way: where his last headway was measured from, and for how long since.
    bool approaching_ = false;
    engine::Vector3 approachFrom_{0.0f};
    float approachStill_s_ = 0.0f;
};

} // namespace game
