#include "engine/platform/Runner.h"

#include <SDL.h>

#include <csignal>

#include "engine/core/AppEvents.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlEvents.h"

namespace {
// After a stall the window runs at most this many frames back to back, then drops the rest.
constexpr int kMaxCatchUpFrames = 4;

volatile std::sig_atomic_t gSignal = 0;

extern "C" void OnStopSignal(int sig) {
    gSignal = sig;
}

bool ShouldStop(const RunConfig& c, uint64_t frames) {
    if (gSignal != 0) return true;
    if (Engine::QuitRequested()) return true;
    if (c.maxFrames >= 0 && static_cast<int64_t>(frames) >= c.maxFrames) return true;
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
            default:
                break;
        }
        SdlEvents::Dispatch(e);
    }
}
}  // namespace

namespace Runner {

uint64_t Run(const RunConfig& config) {
    uint64_t frames = 0;
    auto before = [&config] {
        if (config.beforeFrame) config.beforeFrame();
    };
    if (config.headless) {
        for (;;) {
            before();
            if (ShouldStop(config, frames)) break;
            Engine::RunFrame(config.frameTime, true);
            ++frames;
        }
    } else {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        uint64_t last = SDL_GetPerformanceCounter();
        double owed = 0;
        while (!ShouldStop(config, frames)) {
            PumpEvents();
            const uint64_t now = SDL_GetPerformanceCounter();
            owed += static_cast<double>(now - last) / freq;
            last = now;
            int due = static_cast<int>(owed / config.frameTime);
            if (due > kMaxCatchUpFrames) {
                due = kMaxCatchUpFrames;
                owed = due * config.frameTime;
            }
            for (int i = 0; i < due; ++i) {
                before();
                if (ShouldStop(config, frames)) break;
                Engine::RunFrame(config.frameTime, i == due - 1);
                owed -= config.frameTime;
                ++frames;
            }
            if (due == 0) SDL_Delay(1);
        }
    }
    AppEvents::Emit(AppEvent::Quit);
    return frames;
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
    std::signal(SIGINT, int_ == SIG_ERR ? SIG_DFL : int_);
    std::signal(SIGTERM, term_ == SIG_ERR ? SIG_DFL : term_);
}
