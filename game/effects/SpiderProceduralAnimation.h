#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <array>
#include <vector>

namespace game {

/// Places a creature's feet: each foot stays planted until the body has moved too far from it, then
/// that foot alone steps in an arc to a foothold found ahead; the body tilts to the plane of its feet.
class SpiderProceduralAnimation : public engine::Component {
public:
    /// Foot targets (the legs' inverse-kinematics goals), children of the body, in leg order.
    std::vector<engine::Ref<engine::Transform>> legTargets;
    /// Metres a foot may lag behind its rest point before it steps.
    float stepSize = 0.15f;
    /// Physics steps per foot step, and the body-tilt smoothing.
    int smoothness = 8;
    /// Height of a step's arc, metres.
    float stepHeight = 0.15f;
    /// Radius of the sweeps that find footholds.
    float sphereCastRadius = 0.125f;
    /// Tilt the body to the plane of its feet (needs at least 4 legs).
    bool bodyOrientation = true;
    /// Half length of a foothold search, metres.
    float raycastRange = 1.5f;

    /// Surface below `point` seen along −`up` from half `halfRange` above it: {hit point, hit normal},
    /// or {`point`, zero} when nothing is within 2 × `halfRange`.
    std::array<engine::Vector3, 2> MatchToSurfaceFromAbove(const engine::Vector3& point, float halfRange,
                                                           const engine::Vector3& up) const;
    /// Moves foot `index` from where it was planted to `targetPoint` over `smoothness` + 1 physics steps.
    engine::Routine PerformStep(int index, engine::Vector3 targetPoint);

    void Start() override;
    void FixedUpdate() override;

private:
    /// The leg lagging furthest beyond `stepSize` behind its rest point, or -1.
    int FindLaggingLeg() const;
    void StartStep(int index);
    void TiltBody();
    engine::Vector3 ParentUp() const;
    engine::Vector3 ParentForward() const;

    float velocityMultiplier = 15.0f;
    std::vector<engine::Vector3> defaultLegPositions;
    std::vector<engine::Vector3> lastLegPositions;
    /// Entry 0: some foot is stepping.
    std::vector<bool> legMoving;
    int steppingLeg_ = -1;
    int nbLegs = 0;
    engine::Vector3 velocity{0.0f};
    engine::Vector3 lastVelocity{0.0f};
    engine::Vector3 lastBodyPos{0.0f};
    engine::Vector3 lastBodyUp{0.0f, 1.0f, 0.0f};
};

} // namespace game
