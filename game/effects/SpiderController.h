#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <array>

namespace game {

/// Walks a many-legged body over any surface, walls and ceilings included: the "Vertical" and
/// "Horizontal" axes move it (left shift doubles the speed), or a driver's axes when it has one, and
/// a ring of thin sweeps around it keeps it on the surface below and turns it to that surface.
class SpiderController : public engine::Component {
public:
    /// Metres per second per axis unit.
    float _speed = 3.0f;
    /// New values weigh 1 / (smoothness + 1).
    float smoothness = 5.0f;
    /// Ray directions in the surface ring.
    int raysNb = 8;
    /// How far the ring's ray directions lean outwards.
    float raysEccentricity = 0.2f;
    /// Sideways shift of the second ray of each direction, hundredths of a metre.
    float outerRaysOffset = 2.0f;
    /// Sideways shift of the first ray of each direction, hundredths of a metre.
    float innerRaysOffset = 25.0f;
    /// Read the keyboard's axes; when false a driver sets `driveAxes` instead, so a creature of the
    /// world does not walk with the player's keys.
    bool keyboardDriven = true;
    /// The driver's axes, each -1..1: x sideways (right positive), y ahead.
    engine::Vector2 driveAxes{0.0f};

    /// Average of `point` and every surface hit of a ring of `rayAmount` directions below `point`
    /// (two sweeps each, shifted sideways by `offset1` and `offset2` hundredths), and the average of
    /// `up` and the hit normals: {point, normal}.
    static std::array<engine::Vector3, 2>
    GetClosestPoint(const engine::Vector3& point, const engine::Vector3& forward, const engine::Vector3& up,
                    float halfRange, float eccentricity, float offset1, float offset2, int rayAmount);

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Vector3 velocity{0.0f};
    engine::Vector3 lastVelocity{0.0f};
    engine::Vector3 lastPosition{0.0f};
    engine::Vector3 forward{0.0f};
    engine::Vector3 upward{0.0f};
    engine::Quaternion lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    std::array<engine::Vector3, 2> pn{};
};

} // namespace game
