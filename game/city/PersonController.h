#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/LayerMask.h"
#include "engine/routines/Routine.h"

namespace game {

/// Walks one of the game's pedestrians toward its destination on the ground plane, turns it
/// aside when something blocks the way ahead, and removes it once the player is far away.
class PersonController final : public engine::Component {
public:
    /// The destination lies within `stopDistance`.
    bool reachedDestination = false;
    /// Walking is suspended and new destinations are ignored.
    bool stop = false;
    engine::Vector3 destination{0.0f};
    /// The obstacle check may start again.
    bool needToSearch = true;
    /// Arrival distance on the ground plane, metres.
    float stopDistance = 0.5f;
    /// Degrees per second of turning toward the destination.
    float rotationSpeed = 1.0f;
    /// Metres per second; varied by up to 0.2 either way before the first frame.
    float movementSpeed = 1.0f;
    /// The player as last found by the obstacle check.
    engine::Ref<engine::Transform> playerTransform;
    /// The walker's animator (the object or a child), taken at creation.
    engine::Ref<engine::Animator> anim;
    /// Ground-plane distance from the player beyond which the walker is removed, metres.
    float distanceToHide = 50.0f;
    /// Layers that block the way.
    engine::LayerMask raycastMask;

    /// New target point; ignored while stopped.
    void SetDestination(const engine::Vector3& d);
    /// Every half second: refreshes the player and, when something is within 3 m ahead, turns the
    /// walker aside for 200 frames.
    engine::Routine FindPlayer();
    /// Lays the walker down with the fall animation for 10 s of real time.
    engine::Routine StopPlayer();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// Turns on the ground plane toward `point` by at most `maxDegrees`.
    void TurnToward(const engine::Vector3& point, float maxDegrees);

    bool hiding_ = false;
};

} // namespace game
