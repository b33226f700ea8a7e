#pragma once
// Timed routines: C++20 coroutines owned by a Behaviour.
//
//   Routine Blink() { while (true) { co_await WaitSeconds(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
//
// The body runs at once up to its first wait. Waits resume in the routine phase of a later
// frame (after Update). A routine ends when its owner is destroyed or deactivated, or on
// StopCoroutine / StopAllCoroutines.
#include "engine/core/CoroutineSupport.h"
#include <cstdint>
#include <functional>
#include <type_traits>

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
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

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
///
/// GCC 12 may destroy a temporary of a co_await expression twice. So nothing inside
/// `co_await …` may own anything: the awaiter holds only an id, and the predicate must capture
/// by reference (`[&]`, `[this]`, plain values), which the constructor checks. Locals of the
/// routine live in its frame, so capturing them by reference is safe:
///   auto request = Http::Get(url);
///   co_await WaitUntil([&request] { return request->done(); });
struct WaitUntil {
    uint64_t id;
    template <typename F>
    explicit WaitUntil(F pred) : id(Register(std::function<bool()>(std::move(pred)))) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "capture by reference in a co_await expression (GCC 12 destroys its temporaries twice)");
    }
    static uint64_t Register(std::function<bool()> pred);
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
static_assert(std::is_trivially_destructible_v<WaitUntil>);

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
