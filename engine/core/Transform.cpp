/*
 * Keeps the local pose as the source of truth and derives the world matrix and world rotation from
 * it on demand, up the parent chain. Pose setters end in a local setter, which calls `MarkDirty`
 * to invalidate the caches of the node and its subtree; the next read rebuilds them along with
 * those of stale ancestors. Matrix and rotation have separate flags, so reading one leaves the
 * other stale. Parent and child links are raw pointers kept in step by `SetParent`, which also
 * tells the `Lifecycle`.
 */
#include "engine/core/Transform.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/World.h"
#include "engine/math/QuaternionMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
unsigned long long poseRevisionCounter = 0;
} // namespace

unsigned long long Transform::poseRevision() {
    return poseRevisionCounter;
}

void Transform::MarkDirty() {
    // Advances even for a node already dirty, so an unchanged `poseRevision()` means no pose was
    // marked since.
    poseStamp_ = ++poseRevisionCounter;
    // Both flags must be set to stop here. A read refreshes stale ancestors too, so with one flag
    // clear, a descendant may also hold a clean cache of that kind, which has to be invalidated.
    if (dirty_ && rotationDirty_) {
        // Descendants of a dirty node are dirty already.
        return;
    }
    dirty_ = true;
    rotationDirty_ = true;
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

// Leaves `dirty_` alone, so cached matrices stay in use, and walks the whole subtree without the
// early stop of `MarkDirty`.
void Transform::ForgetRotation() {
    rotationDirty_ = true;
    for (Transform* child : children_) {
        child->ForgetRotation();
    }
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    return QuaternionMath::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(QuaternionMath::Euler(degrees));
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: unrotated, with position (5,0,0)
        // and scale 2, local point (1,0,0) lands at (7,0,0) in parent space.
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return worldMatrix_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    // Cached like the matrix: look-ats and tweens ask for it many times per frame down deep trees.
    if (rotationDirty_) {
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Solves parent * local = world for local; the order matters because quaternion products don't
    // commute.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::eulerAngles() const {
    return QuaternionMath::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(QuaternionMath::Euler(degrees));
}

// Multiplies scales axis by axis and ignores rotations, so under a rotated parent with uneven
// scale it only approximates the scaling in the world matrix.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}
Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
void Transform::SetForward(const Vector3& direction) {
    SetRotation(QuaternionMath::LookRotation(direction));
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}

// A w of 0 drops the translation but keeps scale, unlike `TransformDirection`, which only rotates.
Vector3 Transform::TransformVector(const Vector3& vector) const {
    return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Vector3(worldToLocalMatrix() * Vector4(vector, 0.0f));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // `Self` turns the offset but doesn't scale it, so the distance is in world units either way.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = QuaternionMath::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // On the right, the delta turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion delta = QuaternionMath::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // This is the squared length, so a target within 1e-6 units leaves the rotation as it is: it
    // gives no usable direction.
    if (glm::dot(direction, direction) > 1e-12f) {
        SetRotation(QuaternionMath::LookRotation(direction, worldUp));
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A descendant is refused as parent: it would close a loop, and walks up `parent_` would never
    // end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    // Read before relinking, since these getters go through the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    if (parent_) {
        parent_->RemoveChild(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    dirty_ = false; // force MarkDirty to walk the subtree
    rotationDirty_ = false;
    MarkDirty();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Dividing cancels the new parent's scale: world scale 2 under parent scale 4 gives local
        // 0.5. A zero axis can't be divided by, so the old world value becomes the local one.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
        SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z});
    }
    World::Current().lifecycle().OnParentChanged(*gameObject());
}

Transform* Transform::root() {
    Transform* node = this;
    while (node->parent_) {
        node = node->parent_;
    }
    return node;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("child index " + std::to_string(index) + " is out of range on '" + name() +
                                "' with " + std::to_string(childCount()) + " children");
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (Transform* child : children_) {
        // Same-named siblings are all tried: for "a/b", a first "a" without a "b" doesn't end the
        // search.
        if (child->name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped to the size without this node, so the index is the final place: in [A, B, C], moving
    // A to 2 gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

// Starts at the node itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* node = this; node; node = node->parent_) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachChildren() {
    // A copy, because `SetParent` erases each child from `children_` during the loop.
    const auto children = children_;
    for (Transform* child : children) {
        child->SetParent(nullptr, true);
    }
}

void Transform::RemoveChild(Transform* child) {
    std::erase(children_, child);
}

} // namespace engine
