#pragma once

#include "packages/camera_rig/RigAxis.h"
#include "packages/camera_rig/VirtualCamera.h"

#include <array>

namespace camera_rig {

/// A camera that circles its follow target on three stacked rings (top, middle, bottom, each a height
/// above the target and a radius). The horizontal axis is the heading round the target in degrees: 0
/// puts the camera behind the target looking along world +Z (or along the target's own heading with
/// Binding::TargetHeading), and growing values swing the view to the right. The vertical axis runs from
/// 0 (bottom ring) through 0.5 (middle) to 1 (top), along a curve through the three rings. The camera
/// faces `lookAt`, or the follow target without one. Without a follow target it stays where its object
/// is.
class OrbitCamera : public VirtualCamera {
public:
    struct Orbit {
        /// Metres above the follow target.
        float height;
        /// Metres from the target's vertical axis.
        float radius;
    };
    enum class Binding {
        World,         ///< headings measured from world +Z
        TargetHeading, ///< headings measured from the target's own forward direction
    };
    static constexpr int kTop = 0;
    static constexpr int kMiddle = 1;
    static constexpr int kBottom = 2;

    /// Top, middle and bottom ring.
    std::array<Orbit, 3> orbits{{{4.5f, 1.75f}, {2.5f, 3.0f}, {0.4f, 1.3f}}};
    /// How far the path between rings bows out from straight lines: 0 straight, 1 a full spline.
    float splineCurvature = 0.2f;
    Binding binding = Binding::World;
    /// Solid colliders on these layers between the target's pivot and the camera bring the camera in
    /// to just short of them, so walls and vehicles never fill the view; 0 leaves the camera where
    /// its rings put it.
    int obstacleLayers = 0;
    /// Height above the follow target from which the camera's way out is checked, metres.
    float pivotHeight = 1.4f;
    /// Metres the camera stands to the right of where its ring puts it, looking the same way: an
    /// over-the-shoulder view, with the target beside the middle of the picture rather than in it.
    float shoulderOffset = 0.0f;
    /// Layers hidden from the view while an obstacle keeps the camera within `closeHideDistance`
    /// metres of its pivot (the followed character's own, so the view looks past him, not into him).
    int closeHiddenLayers = 0;
    float closeHideDistance = 1.2f;
    /// Heading in degrees, wrapping round -180..180; turned by the "Mouse X" input.
    RigAxis xAxis{0.0f, 300.0f, "Mouse X", false, -180.0f, 180.0f, true};
    /// Height on the rings, 0..1; pushed by the "Mouse Y" input (moving up lowers the camera so the
    /// view tilts up).
    RigAxis yAxis{0.5f, 2.0f, "Mouse Y", true, 0.0f, 1.0f, false};

    /// Offset from the follow target for a heading in degrees and a vertical value 0..1, before any
    /// target heading is added.
    engine::Vector3 OffsetFor(float headingDegrees, float vertical) const;
    CameraState State() const override;

protected:
    void UpdateRig(float deltaTime) override;

private:
    /// `to`, or where it comes in to (no nearer `from` than `closest`) when an obstacle stands
    /// between `from` and it.
    engine::Vector3 Unblocked(const engine::Vector3& from, const engine::Vector3& to, float closest) const;
    /// (radius, height) on the curve through the rings at vertical value `vertical`.
    engine::Vector2 RingPoint(float vertical) const;
};

} // namespace camera_rig
