/*
 * Runs coroutines in slices across frames. Start wraps a routine in an Entry and resumes it at
 * once; a wait inside it calls back into Suspend, which notes on the current entry where and when
 * to go on. The three phase methods resume the entries that are due, and Collect destroys finished
 * frames when nothing is executing. current_ ties a suspending coroutine to its entry, so it has
 * to be set whenever a routine body runs.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace detail {
void SuspendCurrentRoutine(std::coroutine_handle<> resumePoint, WaitKind kind, double seconds,
                           std::function<bool()> until) {
    // The waits carry no scheduler, so the current world's must be the one resuming the routine.
    World::Current().routines().Suspend(resumePoint, kind, seconds, std::move(until));
}
} // namespace detail

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->root) {
            entry->root.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->ownerKey = &owner;
    entry->root = routine.Release();
    entry->resumePoint = entry->root;
    // The entry sits behind a unique_ptr, so this reference survives the vector growing when the
    // routine starts others.
    Entry& started = *entry;
    // A routine that ends before its first wait is collected below, so take its id first.
    const RoutineHandle handle{started.id};
    entries_.push_back(std::move(entry));
    Resume(started);
    Collect();
    return handle;
}

void RoutineScheduler::Suspend(std::coroutine_handle<> resumePoint, WaitKind kind, double seconds,
                               std::function<bool()> until) {
    if (!current_) {
        throw std::logic_error("a routine waited without being started through StartCoroutine");
    }
    Entry& entry = *current_;
    // This may belong to a nested routine rather than the root; when that one ends, its final
    // awaiter passes control back to its caller.
    entry.resumePoint = resumePoint;
    entry.kind = kind;
    entry.until = std::move(until);
    switch (kind) {
    case WaitKind::ScaledSeconds:
        entry.due = clock_.time + seconds;
        // Due also asks for a later frame, so a wait of 0 seconds still gives up the current one.
        entry.stamp = clock_.frameCount;
        break;
    case WaitKind::RealSeconds:
        entry.due = clock_.unscaledTime + seconds;
        entry.stamp = clock_.frameCount;
        break;
    case WaitKind::FixedStep:
        entry.stamp = fixedEpoch_;
        break;
    case WaitKind::EndOfFrame:
        entry.stamp = endOfFrameEpoch_;
        break;
    case WaitKind::NextFrame:
    case WaitKind::Until:
        entry.stamp = clock_.frameCount;
        break;
    }
}

void RoutineScheduler::Resume(Entry& entry) {
    // A running routine may start another, which comes through here again. Restoring the previous
    // entry keeps the outer routine's next wait on its own entry.
    Entry* previous = current_;
    current_ = &entry;
    entry.running = true;
    entry.resumePoint.resume();
    entry.running = false;
    current_ = previous;
    // The root decides, because a nested routine may end while its caller still has work. The
    // final suspend keeps the frame alive, so the error can still be read here.
    if (entry.root.done()) {
        entry.finished = true;
        if (auto error = entry.root.promise().error) {
            Lifecycle::ReportError(entry.owner.Get(), "routine", error);
        }
    }
}

bool RoutineScheduler::Due(const Entry& entry) const {
    switch (entry.kind) {
    case WaitKind::NextFrame:
    case WaitKind::Until:
        return clock_.frameCount > entry.stamp;
    case WaitKind::ScaledSeconds:
        return clock_.frameCount > entry.stamp && clock_.time >= entry.due;
    case WaitKind::RealSeconds:
        return clock_.frameCount > entry.stamp && clock_.unscaledTime >= entry.due;
    case WaitKind::FixedStep:
        return entry.stamp < fixedEpoch_;
    case WaitKind::EndOfFrame:
        return entry.stamp < endOfFrameEpoch_;
    }
    return false;
}

template <typename Pick> void RoutineScheduler::RunPhase(Pick&& pick) {
    ++phaseDepth_;
    // The count is fixed up front, so routines started during the phase are not visited in it.
    // phaseDepth_ holds Collect off meanwhile, which keeps the indices and references valid.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        Entry& entry = *entries_[i];
        if (entry.finished || entry.running || !pick(entry.kind) || !Due(entry)) {
            continue;
        }
        if (!entry.owner) {
            entry.finished = true;
            continue;
        }
        if (entry.kind == WaitKind::Until) {
            bool satisfied = false;
            const bool evaluated = Lifecycle::SafeCall(entry.owner.Get(), "routine wait condition",
                                                       [&] { satisfied = entry.until(); });
            // A failed check ends the routine. A false condition leaves the stamp alone, so the
            // entry is due again in the next frame phase.
            if (!evaluated) {
                entry.finished = true;
                continue;
            }
            if (!satisfied) {
                continue;
            }
        }
        Resume(entry);
    }
    --phaseDepth_;
    Collect();
}

void RoutineScheduler::RunFixedStep() {
    // Raised before the phase: a wait stamped 3 is due once this reaches 4, while one begun during
    // the phase is stamped 4 and waits for the next step.
    ++fixedEpoch_;
    RunPhase([](WaitKind kind) { return kind == WaitKind::FixedStep; });
}

void RoutineScheduler::RunFrame() {
    RunPhase([](WaitKind kind) {
        return kind == WaitKind::NextFrame || kind == WaitKind::ScaledSeconds ||
               kind == WaitKind::RealSeconds || kind == WaitKind::Until;
    });
}

void RoutineScheduler::RunEndOfFrame() {
    ++endOfFrameEpoch_;
    RunPhase([](WaitKind kind) { return kind == WaitKind::EndOfFrame; });
}

// Ids start at 1, so an empty handle matches no entry. A routine stopping itself is only marked
// here and runs on to its next suspension.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_) {
        if (entry->id == handle.id) {
            entry->finished = true;
        }
    }
    Collect();
}

void RoutineScheduler::StopAllFor(const Component& owner) {
    bool any = false;
    for (auto& entry : entries_) {
        // ownerKey is compared as an address and never dereferenced, so the match does not depend
        // on the owner reference still resolving.
        if (entry->ownerKey == &owner && !entry->finished) {
            entry->finished = true;
            any = true;
        }
    }
    if (any) {
        Collect();
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return entry->id == handle.id && !entry->finished; });
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->finished; }));
}

// A call that comes too early returns and leaves finished entries in place for a later one; Start,
// Stop and the end of each phase all call it.
void RoutineScheduler::Collect() {
    // Frames are destroyed only when nothing is executing them: a routine may stop itself (or
    // deactivate its own object) from inside its body.
    if (current_ || collecting_ || phaseDepth_ > 0) {
        return;
    }
    // While this is set, a Stop from a destructor only marks its entry, which goes at the next
    // Collect.
    collecting_ = true;
    std::vector<Routine::Handle> dead;
    std::erase_if(entries_, [&](const auto& entry) {
        if (entry->finished && !entry->running) {
            dead.push_back(entry->root);
            return true;
        }
        return false;
    });
    // Destroying a frame runs destructors that may stop other routines; the list is settled first.
    for (auto handle : dead) {
        handle.destroy();
    }
    collecting_ = false;
}

} // namespace engine
