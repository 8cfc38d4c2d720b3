#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Types.h"

namespace engine {

/// A view into the world from the object's position along its forward axis (+Z), with +X to the right
/// of the picture and +Y up. Screen points are pixels of the full screen (Screen::width x height) with
/// (0, 0) at the bottom-left corner; viewport points are the same in 0..1. The z of a screen or
/// viewport point is the distance in metres in front of the camera along its forward axis.
class Camera : public Component {
public:
    /// Vertical field of view in degrees (perspective only).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the view height in metres (orthographic only).
    float orthographicSize = 5.0f;
    /// Cameras draw in increasing depth; a higher one draws over a lower one.
    float depth = 0.0f;
    /// Layers drawn, one bit per layer.
    int cullingMask = -1;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};

    /// The first enabled camera on an active object tagged "MainCamera", in creation order; null if none.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height: the screen's unless SetAspect fixed it.
    float aspect() const;
    /// Fixes the aspect ratio; a value of 0 or below follows the screen again.
    void SetAspect(float aspect) { aspect_ = aspect; }

    /// World to view space, the OpenGL way: the camera looks down -Z in view space.
    Matrix4 worldToCameraMatrix() const;
    /// View space to clip space (OpenGL depth range -1..1).
    Matrix4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    /// The ray from the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(const Vector3& position) const;
    /// The ray from the near plane through the viewport point (its z is ignored).
    Ray ViewportPointToRay(const Vector3& position) const;

private:
    float aspect_ = 0.0f;
};

} // namespace engine
