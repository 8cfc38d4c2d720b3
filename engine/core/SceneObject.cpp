/*
 * Implements the node side of the scene graph: an object owns its components, while its parent and
 * children are reached through its `Transform`. Changes that others must know about are passed on:
 * tags to the object's world, activation and new components to the current world's `Lifecycle`.
 * Searches go down the tree through `VisitHierarchy`, and messages go up it through `Parent`.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    // Retag runs while `tag_` still holds the old tag, so both the old and the new one are at
    // hand.
    if (world_) {
        world_->Retag(*this, tag);
    }
    tag_ = std::move(tag);
}

SceneObject* SceneObject::Create(std::string name) {
    return World::Current().CreateObject(std::move(name), nullptr);
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void SceneObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    World::Current().lifecycle().RefreshActive(*this);
}

SceneObject* SceneObject::Parent() const {
    Transform* parent = transform_->parent();
    return parent ? parent->gameObject() : nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& attached = *component;
    const bool isTransform = dynamic_cast<Transform*>(&attached) != nullptr;
    components_.push_back(std::move(component));
    // The transform is only recorded: returning here means `OnComponentAdded` is not called for
    // it.
    if (isTransform) {
        transform_ = static_cast<Transform*>(&attached);
        return;
    }
    World::Current().lifecycle().OnComponentAdded(attached, true);
}

void SceneObject::RemoveComponent(Component* component) {
    std::erase_if(components_, [component](const auto& owned) { return owned.get() == component; });
}

bool SceneObject::VisitHierarchy(bool includeInactive,
                                 const std::function<bool(const SceneObject&)>& visit) const {
    // True means carry on: an inactive object hides its whole subtree but doesn't end the search
    // among its siblings.
    if (!includeInactive && !activeInHierarchy_) {
        return true;
    }
    if (!visit(*this)) {
        return false;
    }
    // Copy: a visitor may reparent children.
    const auto children = transform_->children();
    for (Transform* child : children) {
        if (!child->gameObject()->VisitHierarchy(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

void SceneObject::SendMessageUpwards(const std::string& name, const std::any& value,
                                     SendMessageOptions options) const {
    bool received = false;
    for (const SceneObject* object = this; object; object = object->Parent()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        // Indexing with a fresh size check copes with an operation that adds components and so
        // reallocates the vector.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component* component = object->components_[i].get();
            if (component->HasOperation(name)) {
                // Set before the call, so an operation that throws still counts as received.
                received = true;
                Lifecycle::SafeCall(component, name, [&] { component->CallOperation(name, value); });
            }
        }
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage {} has no receiver!", name);
    }
}

} // namespace engine
