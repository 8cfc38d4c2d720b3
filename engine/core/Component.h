#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;
struct PointerEventData;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// A behaviour attached to a scene object. The engine calls the lifecycle hooks below:
/// Awake once when the object is first active, OnEnable/OnDisable on every activation change,
/// Start once before the first Update, then Update/FixedUpdate/LateUpdate while active and
/// enabled, and OnDestroy when the component or its object is destroyed at the end of a frame.
/// A hook that raises an error is logged and ends; the other components carry on.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject* gameObject() const { return owner_; }
    Transform* transform() const;
    /// The owning object's name.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling calls OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three per-frame hooks do nothing and tell the engine so, which then
    // stops calling them: an override must not call these base versions.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics callbacks (delivered by the physics world).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    virtual void OnParticleCollision(SceneObject& /*other*/) {}

    // Pointer callbacks (delivered by the UI event system to components that also derive from
    // engine::PointerHandler and say they handle the event).
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual void OnPointerEnter(const PointerEventData& /*event*/) {}
    virtual void OnPointerExit(const PointerEventData& /*event*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}

    // Routines: run across frames; they end when the object is deactivated or this is destroyed.
    /// Runs the routine at once up to its first wait. Refused (logged) on an inactive object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Timed calls of named operations (see RegisterOperation); scaled time.
    void Invoke(const std::string& operation, float delay);
    /// Calls `operation` after `delay` and then every `period` seconds until cancelled.
    void InvokeRepeating(const std::string& operation, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& operation) const;

    /// Names an operation this component answers to, for timed calls and messages.
    void RegisterOperation(const std::string& name, std::function<void()> operation);
    void RegisterOperation(const std::string& name, std::function<void(const std::any&)> operation);
    /// Runs a registered operation now; false when this component has no operation of that name.
    bool CallOperation(const std::string& name, const std::any& argument = {});
    bool HasOperation(const std::string& name) const;

    /// Calls `name` on every component of this object and of each of its parents.
    void SendMessageUpwards(const std::string& name, const std::any& value = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    /// Readable name for logs: "Type on 'object'".
    std::string Describe() const;

private:
    friend class SceneObject;
    friend class Lifecycle;

    struct Operation {
        std::string name;
        std::function<void(const std::any&)> call;
    };

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
    bool dispatched_ = false;    // takes part in the per-frame phases
    bool tornDown_ = false;
    std::size_t dispatchSlot_ = 0;
    std::vector<Operation> operations_;
};

} // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <typename T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <typename T> std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

} // namespace engine
