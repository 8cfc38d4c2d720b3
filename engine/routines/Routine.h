#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// A routine that runs across frames: a coroutine returning Routine, started with
/// Component::StartCoroutine. Inside it, `co_await` one of the waits below or another Routine
/// (which runs to its end before the caller continues).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept {
            auto continuation = finished.promise().continuation;
            return continuation ? continuation : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Takes ownership of the coroutine frame (the scheduler does this when starting it).
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        handle_.promise().continuation = caller;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().error) {
            std::rethrow_exception(handle_.promise().error);
        }
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

/// Identifies a started routine for StopCoroutine; empty when the start was refused.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, FixedStep, EndOfFrame, Until };

namespace detail {
/// Records what the running routine waits for; implemented by the scheduler.
void SuspendCurrentRoutine(std::coroutine_handle<> resumePoint, WaitKind kind, double seconds,
                           std::function<bool()> until);
} // namespace detail

struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Resumes after the next frame's updates.
struct NextFrame : WaitAwaiterBase {
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrentRoutine(h, WaitKind::NextFrame, 0, {});
    }
};

/// Resumes once `seconds` of scaled time have passed (never while the time scale is 0).
struct WaitForSeconds : WaitAwaiterBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrentRoutine(h, WaitKind::ScaledSeconds, seconds, {});
    }
};

/// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime : WaitAwaiterBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrentRoutine(h, WaitKind::RealSeconds, seconds, {});
    }
};

/// Resumes in the next fixed step, after FixedUpdate and before the physics step.
struct WaitForFixedUpdate : WaitAwaiterBase {
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrentRoutine(h, WaitKind::FixedStep, 0, {});
    }
};

/// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame : WaitAwaiterBase {
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrentRoutine(h, WaitKind::EndOfFrame, 0, {});
    }
};

/// Continues at once when the condition holds, else checks it once a frame after the updates.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrentRoutine(h, WaitKind::Until, 0, condition);
    }
    void await_resume() const noexcept {}
};

/// Continues once the condition no longer holds.
struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c) : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

} // namespace engine
