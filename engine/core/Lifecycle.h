#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class Scene;

/// Calls the component hooks at the right moments: Awake/OnEnable when components appear or
/// objects activate, Start before the first update, the per-frame phases in creation order,
/// and OnDisable/OnDestroy on destruction. Every call is guarded: an error is logged with the
/// component and object and the next component runs.
class Lifecycle {
public:
    /// Runs `call`, logging any error as raised by `component` during `hook`. Returns false on error.
    template <typename Call>
    static bool SafeCall(const Component* component, std::string_view hook, Call&& call) {
        ++callbackDepth_;
        try {
            call();
            --callbackDepth_;
            return true;
        } catch (...) {
            --callbackDepth_;
            ReportError(component, hook, std::current_exception());
            return false;
        }
    }
    /// Whether a component hook, routine step, timed call or service hook is running right now.
    static bool inCallback() { return callbackDepth_ > 0; }
    static void ReportError(const Component* component, std::string_view hook, std::exception_ptr error);

    /// A component was attached; runs Awake/OnEnable now or queues them while building.
    void OnComponentAdded(Component& component, bool dispatched);
    void OnComponentEnabledChanged(Component& component);
    /// Recomputes active-in-hierarchy below `object` and calls OnEnable/OnDisable for changes.
    void RefreshActive(SceneObject& object);
    void OnParentChanged(SceneObject& object);
    /// Runs Awake/OnEnable for the objects of a scene that just became loaded.
    void ActivateScene(Scene& scene);

    /// While a build is open, Awake/OnEnable of new components wait until the outermost closes.
    void BeginConstruction() { ++constructionDepth_; }
    bool constructing() const { return constructionDepth_ > 0; }
    void EndConstruction();

    /// Per-frame hooks, as bits for MarkIdle.
    static constexpr std::uint8_t kUpdateHook = 1;
    static constexpr std::uint8_t kFixedUpdateHook = 2;
    static constexpr std::uint8_t kLateUpdateHook = 4;
    /// `component` has nothing to do in the per-frame hook `hook`: the phase skips it from now on.
    void MarkIdle(const Component& component, std::uint8_t hook);

    void FlushStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Calls `hook` on every live component in creation order (e.g. application pause).
    template <typename Hook> void Broadcast(std::string_view name, Hook&& hook);

    /// OnDisable (if enabled) and OnDestroy for one component that is about to be freed.
    void TearDown(Component& component);
    /// Drops freed slots; called at the end of a frame.
    void Compact();

    std::size_t componentCount() const { return dispatch_.size() - freeSlots_; }

private:
    void Enable(Component& component);
    void Disable(Component& component);
    void AwakeAndEnable(Component& component);
    bool IsLive(const SceneObject& object) const;
    template <typename Hook> void RunPhase(std::string_view name, std::uint8_t bit, Hook&& hook);

    static inline int callbackDepth_ = 0;

    std::vector<Component*> dispatch_;
    // Per dispatch slot, the per-frame hooks its component left empty; read before touching the
    // component, so the phases do not walk thousands of idle components every frame.
    std::vector<std::uint8_t> idle_;
    std::size_t freeSlots_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> deferred_;
    int constructionDepth_ = 0;
};

/// Keeps Awake/OnEnable of everything created in its lifetime until it ends, so builders can
/// wire components together before any of them wakes.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <typename Hook> void Lifecycle::Broadcast(std::string_view name, Hook&& hook) {
    for (std::size_t i = 0, n = dispatch_.size(); i < n; ++i) {
        Component* component = dispatch_[i];
        if (component && component->enabledCalled_) {
            SafeCall(component, name, [&] { hook(*component); });
        }
    }
}

} // namespace engine
