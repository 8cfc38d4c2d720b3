#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

/// Position, rotation and scale of a scene object, relative to its parent. Every object has
/// exactly one, created with it. World values are cached and refreshed when a pose up the
/// hierarchy changes.
class Transform final : public Component {
public:
    /// Grows whenever any Transform's pose or parent changes, so services that mirror poses (physics)
    /// can skip re-reading them when nothing moved.
    static unsigned long long poseRevision();
    /// The pose revision at which this node's world pose last became stale (it or a parent moved).
    unsigned long long poseStamp() const { return poseStamp_; }

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    /// Degrees, each in [0, 360).
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    /// World scale, exact for uniform or axis-aligned parent scales.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;
    /// Turns the object so its forward axis points along `direction`.
    void SetForward(const Vector3& direction);

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    /// Rotation only: unaffected by scale and position.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    /// Rotation and scale, no position.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Reparents. With `worldPositionStays` the world pose is kept, else the local one.
    /// Changes the object's scene to the parent's and its active state to follow the parent's.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Raises std::out_of_range (caught and logged like any callback error) when out of range.
    Transform* GetChild(int index) const;
    /// Direct child by name, or a path of names separated by '/'; nullptr when absent.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();
    const std::vector<Transform*>& children() const { return children_; }

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    /// Drops the cached world rotation of this node and its descendants (the parent link changed).
    void ForgetRotation();
    void RemoveChild(Transform* child);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4 worldMatrix_{1.0f};
    mutable bool dirty_ = true;
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool rotationDirty_ = true;
    unsigned long long poseStamp_ = 0;
};

} // namespace engine
