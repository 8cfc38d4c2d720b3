/*
 * Drives components through waking, enabling, starting, per-frame hooks and teardown. A new
 * component gets a slot in the dispatch list if it takes part in the per-frame phases, and wakes
 * at once or when the open construction scope closes. Enabling queues its Start, FlushStarts runs
 * that queue, and RunPhase then calls only components that are both enabled and started. State
 * flags are set before the matching callback, because callbacks may re-enter this code.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"

#include <typeinfo>

namespace engine {

// Rethrows the stored error to sort it by type. MissingReferenceError must be caught first, since
// it is itself a std::exception.
void Lifecycle::ReportError(const Component* component, std::string_view hook, std::exception_ptr error) {
    const std::string where = component ? component->Describe() : std::string("engine");
    try {
        std::rethrow_exception(error);
    } catch (const MissingReferenceError& e) {
        Log::Error("MissingReferenceError in {} ({}): {}", where, hook, e.what());
    } catch (const std::exception& e) {
        Log::Error("{} in {} ({}): {}", ShortTypeName(typeid(e)), where, hook, e.what());
    } catch (...) {
        Log::Error("Unknown error in {} ({})", where, hook);
    }
}

bool Lifecycle::IsLive(const SceneObject& object) const {
    return object.scene() && object.scene()->isLoaded();
}

void Lifecycle::OnComponentAdded(Component& component, bool dispatched) {
    if (dispatched) {
        component.dispatched_ = true;
        // The slot indexes both `dispatch_` and `idle_`, so the two must grow and shrink together.
        // No idle bit is set at first, so each hook is tried at least once.
        component.dispatchSlot_ = dispatch_.size();
        dispatch_.push_back(&component);
        idle_.push_back(0);
    }
    if (constructionDepth_ > 0) {
        deferred_.emplace_back(&component);
        return;
    }
    if (IsLive(*component.gameObject()) && component.gameObject()->activeInHierarchy()) {
        AwakeAndEnable(component);
    }
}

void Lifecycle::EndConstruction() {
    // Only the outermost build wakes components; closing a nested one at depth 2 just lowers the
    // depth to 1.
    if (constructionDepth_ > 1) {
        --constructionDepth_;
        return;
    }
    // The build stays open while the deferred wake-ups run: components they add wake in the next
    // round, and destroys they request wait for the end of the frame.
    while (!deferred_.empty()) {
        // The batch is moved out first because wake-ups may append to `deferred_` while it is
        // being walked.
        auto deferred = std::move(deferred_);
        deferred_.clear();
        for (auto& ref : deferred) {
            Component* component = ref.Get();
            if (component && !component->destroyRequested() && IsLive(*component->gameObject()) &&
                component->gameObject()->activeInHierarchy()) {
                AwakeAndEnable(*component);
            }
        }
    }
    --constructionDepth_;
}

void Lifecycle::AwakeAndEnable(Component& component) {
    if (!component.awoken_) {
        // Set before the call, so an Awake that deactivates and reactivates its own object does
        // not run a second time.
        component.awoken_ = true;
        SafeCall(&component, "Awake", [&] { component.Awake(); });
    }
    // Awake may have disabled the component or deactivated its object.
    if (component.enabled_ && !component.enabledCalled_ && component.gameObject()->activeInHierarchy()) {
        Enable(component);
    }
}

void Lifecycle::Enable(Component& component) {
    component.enabledCalled_ = true;
    // A component disabled and enabled again before its Start is queued twice; FlushStarts checks
    // `started_`, so Start still runs once.
    if (!component.started_ && component.dispatched_) {
        pendingStarts_.emplace_back(&component);
    }
    SafeCall(&component, "OnEnable", [&] { component.OnEnable(); });
}

void Lifecycle::Disable(Component& component) {
    // Cleared first, so a change made inside OnDisable sees the component as already disabled and
    // does not call the hook again.
    component.enabledCalled_ = false;
    SafeCall(&component, "OnDisable", [&] { component.OnDisable(); });
}

void Lifecycle::OnComponentEnabledChanged(Component& component) {
    SceneObject& object = *component.gameObject();
    // Nothing is lost by returning here: a component that has not woken yet has its enabled flag
    // read by AwakeAndEnable later.
    if (!IsLive(object) || !object.activeInHierarchy() || !component.awoken_) {
        return;
    }
    if (component.enabled_ && !component.enabledCalled_) {
        Enable(component);
    } else if (!component.enabled_ && component.enabledCalled_) {
        Disable(component);
    }
}

void Lifecycle::RefreshActive(SceneObject& root) {
    // First settle every flag, so callbacks see the final hierarchy state.
    std::vector<SceneObject*> changed;
    // Parents are settled before their children, whose result depends on them: a child with
    // `activeSelf_` true under an inactive parent becomes inactive. The lambda receives itself as
    // `self` in order to recurse.
    auto settle = [&](auto& self, SceneObject& object) -> void {
        const SceneObject* parent = object.Parent();
        const bool active = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
        if (active != object.activeInHierarchy_) {
            object.activeInHierarchy_ = active;
            changed.push_back(&object);
        }
        for (Transform* child : object.transform()->children()) {
            self(self, *child->gameObject());
        }
    };
    settle(settle, root);
    // The flags stay updated even when the scene is not loaded; ActivateScene reads them when it
    // wakes the objects.
    if (changed.empty() || !IsLive(root)) {
        return;
    }
    World& world = World::Current();
    for (SceneObject* object : changed) {
        const bool active = object->activeInHierarchy_;
        const auto& components = object->components();
        // Indexing with a fresh size on each turn copes with callbacks that add components to this
        // object.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& component = *components[i];
            if (active) {
                // Components still being built wake when their build closes.
                if (object->activeInHierarchy_ && (component.awoken_ || constructionDepth_ == 0)) {
                    AwakeAndEnable(component);
                }
            } else {
                // Deactivation ends coroutines but leaves timed calls alone; those are cancelled
                // in TearDown.
                world.routines().StopAllFor(component);
                if (component.enabledCalled_) {
                    Disable(component);
                }
            }
        }
    }
}

void Lifecycle::OnParentChanged(SceneObject& object) {
    // The object joins its parent's scene first, so RefreshActive judges whether it is live by the
    // new scene.
    if (SceneObject* parent = object.Parent(); parent && parent->scene() != object.scene()) {
        World::Current().MoveToScene(object, *parent->scene());
    }
    RefreshActive(object);
}

void Lifecycle::ActivateScene(Scene& scene) {
    for (SceneObject* root : scene.GetRootGameObjects()) {
        root->VisitHierarchy(false, [&](const SceneObject& visited) {
            auto& object = const_cast<SceneObject&>(visited);
            for (std::size_t i = 0; i < object.components().size(); ++i) {
                // Checked before each component, since the Awake of one may deactivate the object
                // for the rest.
                if (object.activeInHierarchy()) {
                    AwakeAndEnable(*object.components()[i]);
                }
            }
            return true;
        });
    }
}

void Lifecycle::FlushStarts() {
    // A Start may enable further components; they join the queue and are started in this same
    // flush.
    while (!pendingStarts_.empty()) {
        auto pending = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : pending) {
            Component* component = ref.Get();
            // An entry disabled before its turn is dropped, and Enable queues it again later
            // because `started_` is still false.
            if (component && !component->started_ && component->enabledCalled_) {
                component->started_ = true;
                SafeCall(component, "Start", [&] { component->Start(); });
            }
        }
    }
}

void Lifecycle::MarkIdle(const Component& component, std::uint8_t hook) {
    // Confirms that the slot still belongs to this component, so that the mark cannot land on
    // another one.
    if (component.dispatched_ && component.dispatchSlot_ < idle_.size() &&
        dispatch_[component.dispatchSlot_] == &component) {
        // Each hook has its own bit, so an idle Update does not stop LateUpdate.
        idle_[component.dispatchSlot_] |= hook;
    }
}

template <typename Hook> void Lifecycle::RunPhase(std::string_view name, std::uint8_t bit, Hook&& hook) {
    // Components added during the phase wait for the next frame.
    for (std::size_t i = 0, n = dispatch_.size(); i < n; ++i) {
        if (idle_[i] & bit) {
            continue;
        }
        Component* component = dispatch_[i];
        // A component torn down during the phase leaves a null slot, and one enabled but not yet
        // started waits. Slots must not move during this loop, so Compact has to run outside it.
        if (component && component->enabledCalled_ && component->started_) {
            SafeCall(component, name, [&] { hook(*component); });
        }
    }
}

void Lifecycle::RunFixedUpdate() {
    RunPhase("FixedUpdate", kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
}
void Lifecycle::RunUpdate() {
    RunPhase("Update", kUpdateHook, [](Component& c) { c.Update(); });
}
void Lifecycle::RunLateUpdate() {
    RunPhase("LateUpdate", kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
}

void Lifecycle::TearDown(Component& component) {
    if (component.tornDown_) {
        return;
    }
    // Set first so that a callback leading back here cannot tear the component down twice.
    // Routines and timed calls stop before OnDisable and OnDestroy run.
    component.tornDown_ = true;
    World& world = World::Current();
    world.routines().StopAllFor(component);
    world.timedCalls().CancelAllFor(component);
    if (component.enabledCalled_) {
        Disable(component);
    }
    // A component that never woke gets no OnDestroy.
    if (component.awoken_) {
        SafeCall(&component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    if (component.dispatched_) {
        // The slot is emptied rather than erased, which keeps every other component's slot number
        // valid until Compact.
        dispatch_[component.dispatchSlot_] = nullptr;
        component.dispatched_ = false;
        ++freeSlots_;
    }
}

void Lifecycle::Compact() {
    if (freeSlots_ == 0) {
        return;
    }
    std::size_t out = 0;
    for (Component* component : dispatch_) {
        if (component) {
            // With slots A, null, B, component B moves from 2 to 1 and takes its idle bits along.
            // The old slot must be read before it is overwritten on the next line; `out` never
            // passes it, so no unread entry is lost.
            idle_[out] = idle_[component->dispatchSlot_];
            component->dispatchSlot_ = out;
            dispatch_[out++] = component;
        }
    }
    dispatch_.resize(out);
    idle_.resize(out);
    freeSlots_ = 0;
}

ConstructionScope::ConstructionScope() {
    World::Current().lifecycle().BeginConstruction();
}
// Leaving the outermost scope runs the deferred wake-ups inside this destructor.
ConstructionScope::~ConstructionScope() {
    World::Current().lifecycle().EndConstruction();
}

} // namespace engine
