#pragma once
// Game time. "Game time" everywhere in the game means scaled time.
#include <cstdint>

struct Time {
    /// 1 normal, 2 at double speed, 0 paused. Set freely by game code.
    static inline float timeScale = 1.0f;
    /// Scaled and unscaled length of the current frame, in seconds.
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    /// Scaled seconds since start, up to and including the current frame.
    static inline float time = 0.0f;
    static inline float unscaledTime = 0.0f;
    /// Length of one physics step in scaled seconds.
    static constexpr float fixedDeltaTime = 0.02f;
    static inline uint64_t frameCount = 0;

    /// Exact accumulators behind `time` / `unscaledTime` (kept in double so long runs stay precise).
    static inline double timeExact = 0.0;
    static inline double deltaTimeExact = 0.0;
    static inline double unscaledDeltaTimeExact = 0.0;
    static inline double unscaledTimeExact = 0.0;

    /// Advances the clocks by one frame of `unscaledDt` real seconds. Called by the frame loop.
    static void BeginFrame(double unscaledDt);
    /// Back to the start state (tests, new runs).
    static void Reset();
};
