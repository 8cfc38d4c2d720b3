/*
 * Keeps a list of delayed and repeating calls and runs the due ones by operation name. Schedule
 * appends entries, the cancel methods just mark them, and RunDue runs them and removes marked
 * entries at its end. Marking instead of erasing lets an operation cancel or schedule calls while
 * RunDue is walking the list by index.
 */
#include "engine/routines/TimedCalls.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <typeinfo>

namespace engine {
namespace {
// A repeating call with a tiny period must not freeze a frame trying to catch up.
constexpr int kMaxCatchUpPerFrame = 1000;
} // namespace

// A negative delay counts as zero. Something scheduled with no delay from inside a running
// operation is already due, so the next pass of the same RunDue picks it up.
void TimedCalls::Schedule(Component& owner, const std::string& operation, float delay, float period) {
    Call call;
    call.owner = &owner;
    // The address is kept beside the Ref for matching, so it can be compared without asking the
    // Ref for a live object.
    call.ownerKey = &owner;
    call.operation = operation;
    call.due = clock_.time + std::max(delay, 0.0f);
    call.period = period;
    call.order = nextOrder_++;
    calls_.push_back(std::move(call));
}

void TimedCalls::Cancel(const Component& owner, const std::string& operation) {
    for (auto& call : calls_) {
        if (call.ownerKey == &owner && call.operation == operation) {
            call.cancelled = true;
        }
    }
}

void TimedCalls::CancelAllFor(const Component& owner) {
    for (auto& call : calls_) {
        if (call.ownerKey == &owner) {
            call.cancelled = true;
        }
    }
}

bool TimedCalls::IsScheduled(const Component& owner, const std::string* operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.cancelled && call.ownerKey == &owner && (!operation || call.operation == *operation);
    });
}

void TimedCalls::RunDue() {
    // Each pass runs every due call once, earliest first; further passes let a repeating call
    // catch up on periods a long frame skipped.
    for (int pass = 0; pass < kMaxCatchUpPerFrame; ++pass) {
        std::vector<std::size_t> due;
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            if (!calls_[i].cancelled && calls_[i].due <= clock_.time) {
                due.push_back(i);
            }
        }
        if (due.empty()) {
            break;
        }
        // Equal due times fall back to the order of scheduling.
        std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
            return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                                  : calls_[a].order < calls_[b].order;
        });
        for (std::size_t index : due) {
            // Indexes stay valid: calls made during the pass are only appended.
            Call& call = calls_[index];
            if (call.cancelled) {
                continue;
            }
            Component* owner = call.owner.Get();
            const std::string operation = call.operation;
            // With due 1.0, period 0.5 and a clock at 2.2, successive passes run it at 1.0, 1.5
            // and 2.0 and stop at 2.5. The entry is updated before the call, because the operation
            // may append to calls_ and leave this reference dangling.
            if (call.period > 0) {
                call.due += call.period;
            } else {
                call.cancelled = true;
            }
            if (!owner) {
                calls_[index].cancelled = true;
                continue;
            }
            if (!owner->HasOperation(operation)) {
                Log::Error("Trying to Invoke method: {}.{} couldn't be called.",
                           ShortTypeName(typeid(*owner)), operation);
                // Drops the owner's other entries for this operation too, so the error is not
                // repeated for them.
                Cancel(*owner, operation);
                continue;
            }
            Lifecycle::SafeCall(owner, operation, [&] { owner->CallOperation(operation); });
        }
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
}

} // namespace engine
