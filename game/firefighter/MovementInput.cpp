/*
 * Moves the firefighter once per physics step and keeps the state that truck and hose interactions
 * rely on. A step first settles whether this copy is offline, local or remote; a remote one just
 * glides toward the last received pose. Otherwise the stick becomes motion and animator values,
 * after which the closest door and hose point, gravity and the HUD report are updated. While an
 * interaction is pending the stick no longer walks the character; repeated
 * ReachedInteractionObject calls bring it to the target instead, until a firm push on the stick
 * drops the request. Start has to run before the first step, as it finds the animator, controller
 * and camera.
 */
#include "game/firefighter/MovementInput.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/firefighter/Joystick.h"
#include "game/missions/GameManager.h"
#include "game/truck/CarExtentions.h"
#include "game/ui/UIManager.h"
#include "packages/netsdk/Network.h"
#include "packages/netsdk/NetworkView.h"
#include "packages/netsdk/PoseSmoothing.h"

namespace game {

namespace {

/// Squared stick deflection (about 0.32 of full) beyond which a pending interaction is dropped.
constexpr float kCancelInteractionSpeed = 0.1f;
/// Holding the hose allows at most a walk.
constexpr float kHoseSpeedLimit = 0.5f;
/// Keeps a grounded character pressed onto the ground.
constexpr float kGroundedVelocity = -2.0f;
constexpr float kReachDistance = 0.5f;
constexpr float kApproachTurnDegreesPerSecond = 100.0f;
/// Ground distance that counts as headway on an approach, and how long without it ends the approach.
constexpr float kApproachHeadway_m = 0.1f;
constexpr float kBlockedApproach_s = 1.0f;
constexpr float kStopShortOfTarget = 0.1f;
constexpr float kPushStrength = 50.0f;

/// `vector` on the ground plane with unit length; zero when it points straight up or down.
engine::Vector3 FlatDirection(engine::Vector3 vector) {
    vector.y = 0.0f;
    const float length = glm::length(vector);
    // The length test keeps a vertical vector from dividing by zero; (3, 5, 4) gives (0.6, 0,
    // 0.8).
    return length > 0.0f ? vector / length : engine::Vector3(0.0f);
}

} // namespace

void MovementInput::Awake() {
    // A remote copy glides toward this pose until its owner's first update arrives.
    networkPosition = transform()->position();
    networkRotation = transform()->rotation();
}

// Gravity and the main camera are read once here, so a later change of either does not reach this
// character.
void MovementInput::Start() {
    animator_ = GetComponent<engine::Animator>();
    controller_ = GetComponent<engine::CharacterController>();
    gravity = engine::Physics::gravity().y;
    cameraTransform = engine::Ref<engine::Camera>(engine::Camera::main())->transform();
}

void MovementInput::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    const NetworkRole role = Role();
    const bool localNetworked = role == NetworkRole::Local;
    // Only the local player's copy claims the rigs; if remote copies did so too, the view would
    // jump to whichever stepped last.
    if (localNetworked) {
        for (const engine::Ref<camera_rig::OrbitCamera>& rig : camRigs) {
            if (rig) {
                rig->follow = transform();
                rig->lookAt = transform();
            }
        }
    }
    if (role == NetworkRole::Remote) {
        // Another player's copy follows its owner's stream, never this device's stick.
        netsdk::PoseSmoothing::Step(*transform(), networkPosition, networkRotation, dt);
        return;
    }
    // Clearing `canControl` halts an offline character completely, falling and the HUD report
    // included, while a local networked one carries on.
    if (!canControl && !localNetworked) {
        return;
    }
    InputStep(dt);

    const engine::Ref<engine::Transform> self(transform());
    const CarExtentions::CarFindInfo door = CarExtentions::FindClosestObject(self, "Door");
    closestDoor = door.closestObject;
    distanceToClosestDoor = door.distanceToClosestObject;
    const CarExtentions::CarFindInfo hose = CarExtentions::FindClosestObject(self, "FireHose");
    closestHose = hose.closestObject;
    distanceToClosestHose = hose.distanceToClosestObject;

    isGrounded = engine::Physics::CheckSphere(groundCheck->position(), groundDistance, groundLayer);
    // Resetting on the ground stops gravity from piling up while standing. With gravity at -9.81
    // and a 0.02 s step, the first step off a ledge falls at about -2.2 instead of a speed
    // gathered over minutes.
    verticalVelocity = isGrounded ? kGroundedVelocity : verticalVelocity + gravity * dt;
    moveVector = engine::Vector3(0.0f, verticalVelocity, 0.0f);
    controller_->Move(moveVector * dt);

    UIManager::Instance()->DisableEnableCarButtons(distanceToClosestDoor, distanceToClosestHose, canRun);
}

// Anything short of a multiplayer game with a view bound to a client counts as offline, so IsMine
// is asked only when there is a client to answer for.
MovementInput::NetworkRole MovementInput::Role() const {
    const GameManager* manager = GameManager::Instance();
    const auto* view = GetComponent<netsdk::NetworkView>();
    if (manager == nullptr || !manager->multiplayer || view == nullptr || view->client() == nullptr) {
        return NetworkRole::Offline;
    }
    return view->IsMine() ? NetworkRole::Local : NetworkRole::Remote;
}

// Position goes before rotation, and reading must keep that order. A received pose is only stored
// as the goal; FixedUpdate does the moving.
void MovementInput::OnSerializeView(netsdk::SerializationStream& stream) {
    if (stream.isWriting()) {
        stream.SendNext(transform()->position());
        stream.SendNext(transform()->rotation());
        return;
    }
    engine::Vector3 position = networkPosition;
    engine::Quaternion rotation = networkRotation;
    // An update is taken whole or not at all, so a short one never leaves half a pose.
    if (stream.Receive(position) && stream.Receive(rotation)) {
        networkPosition = position;
        networkRotation = rotation;
    }
}

// Replaces the networked player with a new one at `position`, keeping the old facing, which must
// be read before the object is destroyed. The template is found by its object's name, and `player`
// ends up empty if nothing could be made.
void MovementInput::RefreshInstance(engine::Ref<MovementInput>& player, const MovementInput& playerTemplate,
                                    engine::Vector3 position) {
    netsdk::NetworkClient& client = netsdk::Network::Client();
    engine::Quaternion rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (player) {
        rotation = player->transform()->rotation();
        client.Destroy(player->gameObject());
    }
    engine::SceneObject* made =
        client.Instantiate(playerTemplate.gameObject()->name(), position, rotation, 0);
    player = made != nullptr ? made->GetComponent<MovementInput>() : nullptr;
}

void MovementInput::InputStep(float dt) {
    const engine::Ref<Joystick> stick = Joystick::Current();
    InputX = stick->Horizontal();
    InputZ = stick->Vertical();
    animator_->SetFloat("InputZ", InputZ, 0.0f, 2.0f * dt);
    animator_->SetFloat("InputX", InputX, 0.0f, 2.0f * dt);

    // This is the squared deflection: a stick at 0.3 gives 0.09 and leaves a pending interaction
    // alone, while 0.4 gives 0.16 and drops it.
    speed = InputX * InputX + InputZ * InputZ;
    if (!canRun) {
        speed = engine::Mathf::Clamp(speed, 0.0f, kHoseSpeedLimit);
        // With the hose in hand the character turns with the camera even when the stick is
        // centred, covering a fixed share of the remaining angle each step.
        transform()->SetRotation(engine::QuaternionMath::Slerp(
            transform()->rotation(), engine::QuaternionMath::LookRotation(cameraTransform->forward()),
            desiredRotationSpeed));
    }

    if (speed > kCancelInteractionSpeed) {
        carAvailability = false;
        hoseAvailability = false;
        startedAction = false;
    }
    if (carAvailability || hoseAvailability) {
        return;
    }
    // With nothing pending, the next approach starts with a fresh anchor and timer.
    approaching_ = false;

    if (speed > allowPlayerRotation) {
        animator_->SetFloat("InputMagnitude", speed, 0.0f, dt);
        MovementStep(dt);
    } else if (speed < allowPlayerRotation) {
        animator_->SetFloat("InputMagnitude", speed, 0.0f, dt);
    }
}

void MovementInput::MovementStep(float dt) {
    const engine::Ref<Joystick> stick = Joystick::Current();
    InputX = stick->Horizontal();
    InputZ = stick->Vertical();

    // Flattened axes keep the walking pace the same however far the camera is tilted up or down.
    const engine::Vector3 forward = FlatDirection(cameraTransform->forward());
    const engine::Vector3 right = FlatDirection(cameraTransform->right());
    desiredMoveDirection = forward * InputZ + right * InputX;
    // No speed factor: the walk and run animations carry the character the rest of the way.
    controller_->Move(desiredMoveDirection * dt);

    if (!blockPlayerRotation && canRun) {
        transform()->SetRotation(engine::QuaternionMath::Slerp(
            transform()->rotation(), engine::QuaternionMath::LookRotation(desiredMoveDirection),
            desiredRotationSpeed));
    }
}

// Takes one step of the approach per call and returns true when it is over. That also happens
// after about a second without headway, so true does not prove the target is within reach.
bool MovementInput::ReachedInteractionObject(float distanceToObj,
                                             const engine::Ref<engine::Transform>& closestObj) {
    if (distanceToObj <= kReachDistance) {
        approaching_ = false;
        return true;
    }
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Vector3 own = transform()->position();
    const engine::Vector2 moved(own.x - approachFrom_.x, own.z - approachFrom_.z);
    // The anchor moves along after each 0.1 m covered and restarts the timer, so a slow but steady
    // walk is never taken for a blocked one.
    if (!approaching_ || glm::length(moved) > kApproachHeadway_m) {
        approaching_ = true;
        approachFrom_ = own;
        approachStill_s_ = 0.0f;
    } else if ((approachStill_s_ += dt) >= kBlockedApproach_s) {
        approaching_ = false;
        return true;
    }
    const engine::Vector3 target = closestObj->position();
    // Using the character's own height keeps the walk level when the target sits higher or lower.
    MoveTowardsTarget({target.x, own.y, target.z});

    // Lifts the hose's speed limit and its turn toward the camera in InputStep, which would work
    // against the turn toward the target below.
    canRun = true;
    animator_->SetBool("CanRun", true);
    animator_->SetFloat("InputMagnitude", 1.0f, 0.0f, dt);

    const engine::Vector3 toTarget(target.x - own.x, 0.0f, target.z - own.z);
    transform()->SetRotation(engine::QuaternionMath::RotateTowards(
        transform()->rotation(), engine::QuaternionMath::LookRotation(toTarget),
        kApproachTurnDegreesPerSecond * dt));
    return false;
}

void MovementInput::MoveTowardsTarget(const engine::Vector3& target) {
    const engine::Vector3 offset = target - transform()->position();
    if (glm::length(offset) > kStopShortOfTarget) {
        // `speed` still holds the stick's value from InputStep, so a centred stick adds no motion
        // here.
        controller_->Move(glm::normalize(offset) * speed * engine::Time::fixedDeltaTime());
    }
}

// The stick glides to zero rather than snapping, at 2 units per second by default, so after a full
// deflection InputStep can still read movement for up to half a second.
void MovementInput::StopCharacter() {
    animator_->SetFloat("InputMagnitude", 0.0f);
    Joystick::Current()->DropDownSpeed();
}

void MovementInput::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (hit.rigidbody == nullptr || hit.gameObject->CompareTag("TrafficCar")) {
        return;
    }
    // The push follows the character's facing, not the contact direction, and grows with `speed`:
    // 50 at a full stick, nothing when it is centred.
    hit.rigidbody->AddForce(transform()->forward() * speed * kPushStrength);
}

} // namespace game
