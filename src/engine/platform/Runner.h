#pragma once
// The program's loop around Engine::RunFrame. The game always advances in fixed frames, in the
// window too (catching up at most a few frames after a stall), so a seed plus inputs tagged by
// frame number replays a run exactly.
#include <cstdint>
#include <functional>

struct RunConfig {
    bool headless = false;
    /// Length of one game frame in real seconds.
    double frameTime = 1.0 / 60.0;
    /// Headless stop conditions (negative: unused). Seconds are frames × frameTime.
    int64_t maxFrames = -1;
    double maxSeconds = -1;
    /// Checked before every frame; true ends the run.
    std::function<bool()> stopWhen;
    /// Called before every frame, before the stop conditions are checked (play scripts).
    std::function<void()> beforeFrame;
};

namespace Runner {
/// Runs until a stop condition, Engine::RequestQuit or the window closes. Emits the Quit
/// application event before returning. Returns the number of frames run.
uint64_t Run(const RunConfig& config);
/// The signal (SIGINT, SIGTERM) caught while a StopSignalScope lived, or 0. A run stops at the
/// end of the frame once one is caught (before its first frame if it came during start-up).
int StopSignal();
}  // namespace Runner

/// While alive, SIGINT and SIGTERM do not kill the process: they are noted for Runner::Run, so
/// the program can save, write what was asked and exit 130 / 143. The previous handlers come back
/// when it goes.
class StopSignalScope {
public:
    StopSignalScope();
    ~StopSignalScope();
    StopSignalScope(const StopSignalScope&) = delete;
    StopSignalScope& operator=(const StopSignalScope&) = delete;

private:
    void (*int_)(int);
    void (*term_)(int);
};
