#pragma once
// Records the primary pointer's presses, moves and releases with their frame numbers, as a play
// script (PlayScript.h) that replays the session: `option` lines first (what shapes the run),
// then `at F` and the raw events. Positions and frames only, never names, so a replay does not
// depend on how the screens are built, only on the same seed, options and saved progress.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

class InputRecorder {
public:
    /// `options`: the header, one flag and its value (if any) per entry.
    explicit InputRecorder(std::vector<std::vector<std::string>> options);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// The script so far. `lastFrame` is the last frame that ran: the script ends with
    /// `at lastFrame + 1`, so its replay runs as many frames.
    std::string Text(uint64_t lastFrame) const;
    /// Writes Text() to `path` (creating its folder); false with `error` on failure.
    bool Write(const std::string& path, uint64_t lastFrame, std::string& error) const;

private:
    struct Event {
        uint64_t frame;
        Input::PointerAction action;
        Vec2 at;
    };
    std::vector<std::vector<std::string>> options_;
    std::vector<Event> events_;
};
