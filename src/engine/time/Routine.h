#pragma once
// Timed routines: C++20 coroutines owned by a Behaviour.
//
//   Routine Blink() { while (true) { co_await WaitSeconds(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
//
// The body runs at once up to its first wait. Waits resume in the routine phase of a later
// frame (after Update). A routine ends when its owner is destroyed or deactivated, or on
// StopCoroutine / StopAllCoroutines.
#include <coroutine>
#include <cstdint>
#include <functional>

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double due = 0;       // Seconds: scaled time; RealSeconds: unscaled time
    uint64_t frame = 0;   // frame in which the wait began
    uint64_t child = 0;   // Child: id of the routine being waited for
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine frame to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

/// Returned by StartCoroutine; use it to stop the routine or to wait for it to finish.
struct Coroutine {
    uint64_t id = 0;
    bool IsRunning() const;
    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

/// Waits `seconds` of game (scaled) time, counted from the end of this frame.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

/// Waits `seconds` of real (unscaled) time; runs on while the game is paused.
struct WaitSecondsRealtime {
    float seconds;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

/// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

/// Resumes in the first routine phase (from the next frame on) where `pred()` is true.
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

class Behaviour;

/// The scheduler the frame loop drives. Game code uses Behaviour's methods instead.
namespace RoutineScheduler {
Coroutine Start(Behaviour& owner, Routine routine);
void Stop(Coroutine c);
void StopAll(const Behaviour& owner);
/// Resumes every routine whose wait is over. Called once per frame after Update.
void Tick();
size_t ActiveCount();
void Clear();
}  // namespace RoutineScheduler
