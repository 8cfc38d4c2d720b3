#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class Component;
struct Clock;

/// Delayed and repeating calls of a component's named operations, on scaled time.
class TimedCalls {
public:
    explicit TimedCalls(const Clock& clock) : clock_(clock) {}

    /// `period` < 0 calls once.
    void Schedule(Component& owner, const std::string& operation, float delay, float period);
    void Cancel(const Component& owner, const std::string& operation);
    void CancelAllFor(const Component& owner);
    /// With `operation` null: any call of this owner.
    bool IsScheduled(const Component& owner, const std::string* operation) const;
    std::size_t scheduledCount() const { return calls_.size(); }

    /// Runs every call that is due, earliest first; a repeating call catches up on missed periods.
    void RunDue();

private:
    struct Call {
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::string operation;
        double due = 0;
        double period = -1;
        unsigned long long order = 0;
        bool cancelled = false;
    };

    const Clock& clock_;
    std::vector<Call> calls_;
    unsigned long long nextOrder_ = 0;
};

} // namespace engine
