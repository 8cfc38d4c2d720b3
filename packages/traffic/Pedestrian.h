#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/traffic/TrafficLane.h"

#include <string>

namespace traffic {

/// A city pedestrian that walks a sidewalk lane, turning round at the ends of an open one. It walks
/// only while enabled: disabling it stops it where it stands (other components do this to take the
/// pedestrian over for a while) and enabling it again walks on toward the same corner.
class Pedestrian final : public engine::Component {
public:
    /// The sidewalk; a pedestrian without one stands still.
    engine::Ref<TrafficLane> path;
    /// Index of the corner the pedestrian walks to.
    int targetPoint = 0;
    /// +1 walks the lane in its order, -1 against it.
    int direction = 1;
    /// Metres per second.
    float walkSpeed = 1.3f;
    /// Degrees per second the body turns toward the walking direction.
    float turnSpeed = 360.0f;
    /// Float parameter of the animator that receives the walking speed.
    std::string speedParameter = "Speed";
    /// The animator of the pedestrian's body (the object or a child), found when enabled.
    engine::Ref<engine::Animator> anim;

    /// Puts the pedestrian on `point` of `sidewalk`, heading for the next corner.
    void PlaceOnPath(TrafficLane* sidewalk, int point);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// The corner after the target in the walking direction, turning round at open ends.
    void NextTarget();
    void ShowSpeed(float speed);
};

} // namespace traffic
