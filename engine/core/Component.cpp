/*
 * Gives behaviours a short way to their owner and to the current world's services. Most calls are
 * forwarded: identity and messages to the owning object, enabling to the lifecycle, coroutines to
 * the routine scheduler and delayed calls to the timed calls. What a component keeps itself is its
 * state flags and its table of named operations, which CallOperation searches by name.
 */
#include "engine/core/Component.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/TimedCalls.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

// Reached only when a subclass has no override. The mark makes Lifecycle::RunPhase skip this hook
// from then on, so the empty call is paid for once; a component without a dispatch slot has
// nothing to mark.
void Component::Update() {
    if (dispatched_ && World::HasCurrent()) {
        World::Current().lifecycle().MarkIdle(*this, Lifecycle::kUpdateHook);
    }
}

void Component::FixedUpdate() {
    if (dispatched_ && World::HasCurrent()) {
        World::Current().lifecycle().MarkIdle(*this, Lifecycle::kFixedUpdateHook);
    }
}

void Component::LateUpdate() {
    if (dispatched_ && World::HasCurrent()) {
        World::Current().lifecycle().MarkIdle(*this, Lifecycle::kLateUpdateHook);
    }
}

Component::~Component() = default;

Transform* Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The flag must change before the lifecycle is told, because OnComponentEnabledChanged reads
    // it to choose between OnEnable and OnDisable.
    enabled_ = enabled;
    World::Current().lifecycle().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // A component with no owner yet counts as inactive.
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the the game object '{}' is inactive!", name());
        return {};
    }
    return World::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    World::Current().routines().Stop(handle);
}
void Component::StopAllCoroutines() {
    World::Current().routines().StopAllFor(*this);
}

void Component::Invoke(const std::string& operation, float delay) {
    // The period of -1 stands for a single call; InvokeRepeating refuses periods of 0 or less, so
    // the two cannot be confused.
    World::Current().timedCalls().Schedule(*this, operation, delay, -1.0f);
}

void Component::InvokeRepeating(const std::string& operation, float delay, float period) {
    if (period <= 0.0f) {
        Log::Error("InvokeRepeating of '{}' on {} needs a repeat period above 0", operation, Describe());
        return;
    }
    World::Current().timedCalls().Schedule(*this, operation, delay, period);
}

void Component::CancelInvoke() {
    World::Current().timedCalls().CancelAllFor(*this);
}
void Component::CancelInvoke(const std::string& operation) {
    World::Current().timedCalls().Cancel(*this, operation);
}
bool Component::IsInvoking() const {
    // Null in place of a name asks about any operation of this component.
    return World::Current().timedCalls().IsScheduled(*this, nullptr);
}
bool Component::IsInvoking(const std::string& operation) const {
    return World::Current().timedCalls().IsScheduled(*this, &operation);
}

void Component::RegisterOperation(const std::string& name, std::function<void()> operation) {
    // Wraps the call in a function that ignores its argument, so the table holds a single
    // signature.
    RegisterOperation(name, std::function<void(const std::any&)>(
                                [call = std::move(operation)](const std::any&) { call(); }));
}

void Component::RegisterOperation(const std::string& name, std::function<void(const std::any&)> operation) {
    auto existing = std::find_if(operations_.begin(), operations_.end(),
                                 [&](const Operation& entry) { return entry.name == name; });
    if (existing != operations_.end()) {
        // Registering a name again replaces its call, which keeps names unique and lets
        // CallOperation stop at the first match.
        existing->call = std::move(operation);
    } else {
        operations_.push_back({name, std::move(operation)});
    }
}

bool Component::CallOperation(const std::string& name, const std::any& argument) {
    for (auto& operation : operations_) {
        if (operation.name == name) {
            operation.call(argument);
            return true;
        }
    }
    return false;
}

bool Component::HasOperation(const std::string& name) const {
    return std::any_of(operations_.begin(), operations_.end(),
                       [&](const Operation& entry) { return entry.name == name; });
}

void Component::SendMessageUpwards(const std::string& name, const std::any& value,
                                   SendMessageOptions options) const {
    owner_->SendMessageUpwards(name, value, options);
}

std::string Component::Describe() const {
    // typeid on the dereferenced object yields the concrete subclass, not Component.
    return ShortTypeName(typeid(*this)) + " on '" + (owner_ ? owner_->name() : std::string("?")) + "'";
}

} // namespace engine
