/*
 * Converts points between the world, the 0..1 viewport and screen pixels. The way to the picture
 * multiplies by the view and projection matrices, while the way back builds a ray from the
 * object's axes and walks along it, with no matrix inverse of the projection. The screen versions
 * only scale by the pixel size and hand over to the viewport versions. Both directions must agree
 * on field of view, aspect and near plane, so a change to one needs the same change in the other.
 */
#include "engine/render/Camera.h"

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Find.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {

constexpr const char* kMainCameraTag = "MainCamera";

} // namespace

// Searches anew on each call and keeps nothing, so a camera that was just disabled is passed over
// at once. Keep the result in a local when it is needed repeatedly.
Camera* Camera::main() {
    for (SceneObject* object : Find::AllWithTag(kMainCameraTag)) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->enabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    if (aspect_ > 0.0f) {
        return aspect_;
    }
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Scale is left out: a scaled camera object still sees the world at its true size.
    const Matrix4 pose =
        glm::translate(Matrix4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    // The engine looks along +Z and OpenGL view space along -Z: a point 5 m ahead has z = 5 in the
    // camera's pose and -5 after this mirror.
    const Matrix4 flipForward = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
    return flipForward * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float halfHeight = orthographicSize;
        // A half height of 5 at an aspect of 1.6 gives a half width of 8.
        const float halfWidth = halfHeight * aspect();
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(position, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // In perspective w is the distance ahead of the camera, so a point level with it would divide
    // by zero.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps -1..1 to 0..1. The z is metres ahead and not clip depth; it is negative behind the
    // camera, where x and y alone can still look valid.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Vector3 viewport = WorldToViewportPoint(position);
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const Ray ray = ViewportPointToRay(position);
    // The ray starts on the near plane; walk on until the requested distance along the forward axis.
    const Vector3 forward = transform()->forward();
    // Dividing by this turns depth along the forward axis into length along the slanted ray,
    // whatever the length of the ray's direction. With the near plane at 0.3 and z = 10, 9.7 m of
    // depth remain to be walked.
    const float along = glm::dot(ray.direction, forward);
    const float startDepth = glm::dot(ray.origin - transform()->position(), forward);
    return ray.origin + ray.direction * ((position.z - startDepth) / along);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint({position.x / static_cast<float>(pixelWidth()),
                                 position.y / static_cast<float>(pixelHeight()), position.z});
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    const Transform& pose = *transform();
    const Vector3 right = pose.right(), up = pose.up(), forward = pose.forward();
    const float x = position.x * 2.0f - 1.0f;
    const float y = position.y * 2.0f - 1.0f;
    if (orthographic) {
        // Orthographic rays are parallel: the point moves the origin and leaves the direction
        // alone.
        const Vector3 offset = right * (x * orthographicSize * aspect()) + up * (y * orthographicSize);
        return Ray(pose.position() + offset + forward * nearClipPlane, forward);
    }
    const float tanHalf = std::tan(0.5f * fieldOfView * Mathf::Deg2Rad);
    // Left unnormalised on purpose: its forward part is exactly 1, so multiplying by nearClipPlane
    // lands on the near plane even towards the corners.
    const Vector3 direction = forward + right * (x * tanHalf * aspect()) + up * (y * tanHalf);
    return Ray(pose.position() + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay({position.x / static_cast<float>(pixelWidth()),
                               position.y / static_cast<float>(pixelHeight()), 0.0f});
}

} // namespace engine
