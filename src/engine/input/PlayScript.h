#pragma once
// Play scripts: a text file of inputs that drives the game, in the window or headless. It is the
// game's UI test driver and its bug-report format (a recording is a play script).
//
// One command a line; `#` starts a comment; blank lines are ignored. Positions are canvas pixels
// (1280×720, origin top-left), written "X,Y"; seconds are counted in frames at the fixed step.
//   wait S                 let S seconds of frames pass (a paused game still moves the script on)
//   tap NAME               tap the centre of the click area a player's tap on an object named NAME
//                          would reach (of several, the nearest the camera); waits up to 10 s of
//                          frames for one to appear and for its panel to finish scaling open
//   tap X,Y                tap at a canvas pixel
//   key NAME               press and release a key (Escape, or Back for the phone's back button;
//                          Return, Space, Left, Right, Up, Down, PageUp, PageDown, Home, End, F3, F9)
//   drag X1,Y1 X2,Y2 S     press at the first point, move to the second over S seconds, release
//   press X,Y | move X,Y | release X,Y    raw pointer events, in the frame the script is at
//   at F                   wait until frame F (counted from the start of the run) is the next
//   until EVENT            wait for an event (scene:NAME, or one the program adds), up to 600 s
//   option FLAG [VALUE]    only at the top: a command-line option, given as on the command line
//
// A tap presses in one frame and releases in the next; the command after it acts in the frame
// after the release. Raw events take no frame of their own: `press` then `release` on
// consecutive lines land in one frame (the engine then applies the release a frame later).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class ClickArea;

struct PlayCommand {
    enum class Kind { Wait, TapName, TapAt, Drag, Press, Move, Release, At, Until, Key };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;  // wait, drag
    std::string name;    // tap NAME, until EVENT
    Vec2 from, to;       // tap/press/move/release use `from`; drag both
    uint64_t frame = 0;  // at
    int key = 0;         // key: a KeyCode
};

struct PlayScriptFile {
    std::string path;
    /// `option` lines, each split into the flag and its value (if any), with their line numbers.
    struct Option {
        int line = 0;
        std::vector<std::string> args;
    };
    std::vector<Option> options;
    std::vector<PlayCommand> commands;
};

namespace PlayScript {

inline constexpr double kTapWaitSeconds = 10;
inline constexpr double kUntilSeconds = 600;

/// Parses script text. On a malformed line returns false with `error` = "line N: what is wrong".
/// `events` are the names `until` may wait for besides "scene:NAME" (the program's own, such as
/// "battle-end"). Scene names are not checked here: the caller knows which scenes exist.
bool Parse(const std::string& text, PlayScriptFile& out, std::string& error,
           const std::vector<std::string>& events = {});
/// Reads and parses a file; `error` starts with the file name ("FILE: line N: …").
bool Load(const std::string& path, PlayScriptFile& out, std::string& error,
          const std::vector<std::string>& events = {});

/// One frame count for S seconds at `frameTime` (rounded to the nearest frame).
uint64_t Frames(double seconds, double frameTime);

}  // namespace PlayScript

/// Plays a script. Call BeforeFrame() before each frame runs; it injects the pointer events of
/// that frame (Input::InjectPointerAction) and moves on as far as the script allows.
class PlayScriptPlayer {
public:
    /// `eventReached` answers `until EVENT` for events other than scene:NAME (may be null).
    PlayScriptPlayer(PlayScriptFile script, double frameTime,
                     std::function<bool(const std::string& event)> eventReached = nullptr);

    void BeforeFrame();
    /// Every command is done and every frame it put an event in has run.
    bool finished() const;
    /// A command gave up (nothing to tap, an event never came); `error` says which line.
    bool failed() const { return !error_.empty(); }
    /// "input: line N: nothing named NAME to tap" and the like.
    const std::string& error() const { return error_; }

private:
    void Fail(const PlayCommand& c, const std::string& what);
    bool Reached(const std::string& event) const;
    void TapAt(uint64_t frame, Vec2 screen);

    PlayScriptFile script_;
    double frameTime_;
    std::function<bool(const std::string&)> eventReached_;
    size_t pc_ = 0;
    uint64_t resumeAt_ = 0;      // the next command acts no earlier than this frame
    uint64_t waitingSince_ = 0;  // frame a tap NAME / until began waiting (0: not waiting)
    Ref<ClickArea> tapTarget_;   // what tap NAME found in the frame before, and where
    Vec3 tapCentre_{};
    uint64_t dragStart_ = 0;     // frame of the press of the drag in progress (0: none)
    std::string error_;
};
