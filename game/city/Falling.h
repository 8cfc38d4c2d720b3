#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/routines/Routine.h"
#include "packages/traffic/Pedestrian.h"

namespace game {

/// Knocks a city pedestrian down when a vehicle drives into its trigger volume: it stops walking,
/// falls, lies for `wakeUpTime` seconds, stands up and walks on 3 s later.
class Falling final : public engine::Component {
public:
    /// Found in the object's parents before the first frame.
    engine::Ref<engine::Animator> anim;
    /// Seconds lying on the ground.
    float wakeUpTime = 0.0f;
    /// The city pedestrian's walker, found in the object's parents before the first frame.
    engine::Ref<traffic::Pedestrian> passer;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine WakeUp();
};

} // namespace game
