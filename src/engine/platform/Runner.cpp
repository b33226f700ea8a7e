/*
 * Advances the game in frames of fixed length, one per pass when headless, or as many as SDL's
 * performance counter says are due in a window. Run repeats FrameLoop::Step until a stop condition
 * makes it return false, then emits the Quit event. In a window each Step also drains SDL's event
 * queue, turning some events into quit requests or application events. A caught signal reaches the
 * loop only through one shared flag, which StopSignalScope clears and arms and which the stop
 * check reads before a frame runs.
 */
#include "engine/platform/Runner.h"

#include <SDL.h>

#include <csignal>

#include "engine/core/AppEvents.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlEvents.h"

namespace {
// After a stall the window runs at most this many frames back to back, then drops the rest.
constexpr int kMaxCatchUpFrames = 4;

// A signal handler may portably write little more than a volatile sig_atomic_t, so the handler
// stores the number here and the loop acts on it later.
volatile std::sig_atomic_t gSignal = 0;

extern "C" void OnStopSignal(int sig) {
    gSignal = sig;
}

bool ShouldStop(const RunConfig& c, uint64_t frames) {
    if (gSignal != 0) return true;
    if (Engine::QuitRequested()) return true;
    if (c.maxFrames >= 0 && static_cast<int64_t>(frames) >= c.maxFrames) return true;
    // The 1e-9 absorbs rounding in the product: with 1/60 s frames and a limit of 2 s, the run
    // stops at 120 frames even if the product falls a hair short of 2.
    if (c.maxSeconds >= 0 && static_cast<double>(frames) * c.frameTime + 1e-9 >= c.maxSeconds) return true;
    return c.stopWhen && c.stopWhen();
}

void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Engine::RequestQuit();
                break;
            // On Android the process may be killed right after this: the save happens here.
            case SDL_APP_WILLENTERBACKGROUND:
                AppEvents::Emit(AppEvent::WillEnterBackground);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                AppEvents::Emit(AppEvent::DidEnterForeground);
                break;
            // A desktop or browser window losing focus is the game leaving the screen too.
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) AppEvents::Emit(AppEvent::WillEnterBackground);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) AppEvents::Emit(AppEvent::DidEnterForeground);
                break;
            default:
                break;
        }
        // Listeners get every polled event, including those already handled above.
        SdlEvents::Dispatch(e);
    }
}
}  // namespace

FrameLoop::FrameLoop(const RunConfig& config) : config_(config), last_(SDL_GetPerformanceCounter()) {}

bool FrameLoop::Step() {
    idle_ = false;
    auto before = [this] {
        if (config_.beforeFrame) config_.beforeFrame();
    };
    if (config_.headless) {
        before();
        if (ShouldStop(config_, frames_)) return false;
        Engine::RunFrame(config_.frameTime, true);
        ++frames_;
        return true;
    }
    // Checked here as well as in the loop below, so that a stop is noticed in a pass that owes no
    // frame.
    if (ShouldStop(config_, frames_)) return false;
    PumpEvents();
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t now = SDL_GetPerformanceCounter();
    owed_ += static_cast<double>(now - last_) / freq;
    last_ = now;
    int due = static_cast<int>(owed_ / config_.frameTime);
    // After a half-second stall at 1/60 s about 30 frames are owed; due becomes 4 and the debt is
    // cut to those 4, so the rest are never run.
    if (due > kMaxCatchUpFrames) {
        due = kMaxCatchUpFrames;
        owed_ = due * config_.frameTime;
    }
    for (int i = 0; i < due; ++i) {
        before();
        if (ShouldStop(config_, frames_)) return false;
        Engine::RunFrame(config_.frameTime, i == due - 1);
        owed_ -= config_.frameTime;
        ++frames_;
    }
    idle_ = due == 0;
    return true;
}

namespace Runner {

uint64_t Run(const RunConfig& config) {
    FrameLoop loop(config);
    while (loop.Step())
        if (loop.Idle()) SDL_Delay(1);
    AppEvents::Emit(AppEvent::Quit);
    return loop.Frames();
}

int StopSignal() {
    return gSignal;
}

}  // namespace Runner

StopSignalScope::StopSignalScope() {
    // SDL would otherwise put its own handlers over these when it starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    gSignal = 0;
    int_ = std::signal(SIGINT, OnStopSignal);
    term_ = std::signal(SIGTERM, OnStopSignal);
}

StopSignalScope::~StopSignalScope() {
    // SIG_ERR means the earlier std::signal call failed and is no handler to restore, so the
    // default action is put back instead.
    std::signal(SIGINT, int_ == SIG_ERR ? SIG_DFL : int_);
    std::signal(SIGTERM, term_ == SIG_ERR ? SIG_DFL : term_);
}
