#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct Clock;

/// Runs started routines at the frame phases their waits name. A routine ends when its body
/// returns, raises an error (logged), is stopped, or its owner is deactivated or destroyed.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine now up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllFor(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    void RunFixedStep();
    void RunFrame();
    void RunEndOfFrame();

    /// Called by the waits through detail::SuspendCurrentRoutine.
    void Suspend(std::coroutine_handle<> resumePoint, WaitKind kind, double seconds,
                 std::function<bool()> until);

private:
    struct Entry {
        unsigned long long id = 0;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        Routine::Handle root;
        std::coroutine_handle<> resumePoint;
        WaitKind kind = WaitKind::NextFrame;
        double due = 0;
        long long stamp = 0;
        std::function<bool()> until;
        bool finished = false;
        bool running = false;
    };

    void Resume(Entry& entry);
    bool Due(const Entry& entry) const;
    template <typename Pick> void RunPhase(Pick&& pick);
    void Collect();

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* current_ = nullptr;
    unsigned long long nextId_ = 1;
    long long fixedEpoch_ = 0;
    long long endOfFrameEpoch_ = 0;
    bool collecting_ = false;
    int phaseDepth_ = 0;
};

} // namespace engine
