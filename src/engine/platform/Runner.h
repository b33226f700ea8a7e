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

/// One pass at a time of the frame loop, for a platform that calls us once per display frame
/// instead of letting us loop (the browser). A window runs the frames owed since the last pass
/// (catching up at most a few after a stall); headless runs one frame per pass.
class FrameLoop {
public:
    explicit FrameLoop(const RunConfig& config);
    /// Runs what is due; false once a stop condition holds (then nothing more runs).
    bool Step();
    /// The last Step ran no frame: a loop of our own may sleep a little.
    bool Idle() const { return idle_; }
    uint64_t Frames() const { return frames_; }

private:
    const RunConfig& config_;
    uint64_t frames_ = 0;
    uint64_t last_ = 0;
    double owed_ = 0;
    bool idle_ = false;
};

namespace Runner {
/// Runs until a stop condition, Engine::RequestQuit or the window closes. Emits the Quit
/// application event before returning. Returns the number of frames run.
uint64_t Run(const RunConfig& config);
/// Runs like Run, then returns what `finish` makes of the frame count. Where the platform drives
/// the frames (the browser) this returns nothing to its caller: the call stays suspended with its
/// locals alive, and `finish` runs when the loop stops; its status ends the program.
int RunThen(const RunConfig& config, const std::function<int(uint64_t frames)>& finish);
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
