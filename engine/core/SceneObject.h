#pragma once

#include "engine/core/Object.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Transform;
class World;
class Scene;
enum class SendMessageOptions;

/// A named node of a scene: a transform, a tag, a layer, an active flag and components.
/// Create objects with SceneObject::Create (or by copying a template); the scene owns them.
class SceneObject : public Object {
public:
    /// A new active object in the scene being built, else the active scene.
    static SceneObject* Create(std::string name = "New Object");
    /// A new object under `parent` (local pose identity), in the parent's scene.
    static SceneObject* Create(std::string name, SceneObject* parent);

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics/render layer, 0..31.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation calls OnEnable/OnDisable down the hierarchy; deactivation also stops routines.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    /// Adds a component. Outside a scene or template build its Awake and OnEnable run at once
    /// when the object is active; inside one they run when the build finishes.
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T> T* GetComponent() const {
        for (auto& component : components_) {
            if (auto* match = Match<T>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& component : components_) {
            if (auto* match = Match<T>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    /// This object and its descendants, depth first; inactive ones only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const SceneObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&](const SceneObject& object) {
            for (T* match : object.GetComponents<T>()) {
                found.push_back(match);
            }
            return true;
        });
        return found;
    }
    /// This object and its ancestors, nearest first.
    template <typename T> T* GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->Parent()) {
            if (T* match = object->GetComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls `name` on every component of this object and of each of its parents.
    void SendMessageUpwards(const std::string& name, const std::any& value, SendMessageOptions options) const;

    /// The parent object, or nullptr for a root.
    SceneObject* Parent() const;

private:
    friend class Transform;
    friend class World;
    friend class Lifecycle;
    friend class ObjectStore;

    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);

    template <typename T> static T* Match(Component* component) {
        if constexpr (std::is_same_v<T, Component>) {
            return component;
        } else if constexpr (std::is_final_v<T>) {
            // Nothing derives from a final type, so comparing the exact type answers it, and much
            // faster than a cast that searches the class tree: lookups of it by type run every frame.
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    /// Depth first over this object and its descendants; `visit` returns false to stop.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;

    std::string name_;
    std::string tag_ = "Untagged";
    World* world_ = nullptr;
    std::uint64_t serial_ = 0; // creation order, which tag lookups keep
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool tornDown_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

#include "engine/core/Transform.h"
