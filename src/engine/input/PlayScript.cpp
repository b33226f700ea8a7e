/*
 * Reads play scripts into commands and plays them back as injected input. Parse works line by
 * line, ParseCommand checks the words of each command, and the first error stops the reading.
 * PlayScriptPlayer then steps through the commands: BeforeFrame runs them from pc_ on until one
 * asks for a later frame through resumeAt_ or is not done yet, and the events it queues are
 * applied in the input phase. It takes Time::frameCount + 1 as the frame to come, so it has to be
 * called before each frame, ahead of the counter's advance.
 */
#include "engine/input/PlayScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"
#include "engine/input/UiPicking.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/UiPanel.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Dropping \r as well lets files with Windows line endings read the same.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be one finite decimal number, so "5s", "inf" and "nan" fail. strtod would
// also take hexadecimal such as 0x10, which the search for x and p rules out.
bool Number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out) &&
           text.find_first_of("xXpP") == std::string::npos;
}

// Up to a day: longer waits are typing mistakes, and the frame count must not overflow.
bool Seconds(const std::string& text, double& out) {
    return Number(text, out) && out >= 0 && out <= 86400;
}

// Splits at the first comma: "640,360" gives (640, 360), while "1,2,3" fails because "2,3" is not
// a number. `out` is written only on success.
bool Point(const std::string& text, Vec2& out) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    double x = 0, y = 0;
    if (!Number(text.substr(0, comma), x) || !Number(text.substr(comma + 1), y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// One command line (comment already stripped, not blank). Empty result: fine.
std::string ParseCommand(const std::string& line, int number, const std::vector<std::string>& events,
                         PlayCommand& c) {
    const std::vector<std::string> w = Words(line);
    const std::string& cmd = w[0];
    const size_t args = w.size() - 1;
    c.line = number;
    // Gives the error text for a wrong number of arguments, or an empty string when the count
    // fits.
    auto arity = [&](size_t n, const std::string& form) -> std::string {
        return args == n ? std::string() : cmd + " expects " + form;
    };
    if (cmd == "wait") {
        c.kind = PlayCommand::Kind::Wait;
        if (auto e = arity(1, "seconds"); !e.empty()) return e;
        if (!Seconds(w[1], c.seconds)) return "wait expects seconds, got " + Quote(w[1]);
        return {};
    }
    if (cmd == "tap") {
        if (args == 0) return "tap expects NAME or X,Y";
        // Cut from the line itself and not rebuilt from the words, so spacing inside a name is
        // kept exactly.
        const std::string rest = Trim(line.substr(line.find("tap") + 3));
        if (args == 1 && Point(w[1], c.from)) {
            c.kind = PlayCommand::Kind::TapAt;
            return {};
        }
        // A word that starts with a digit and holds a comma is taken for a mistyped point.
        // "64a,360" is reported here, where it would otherwise be waited for as an object's name.
        if (args == 1 && w[1].find(',') != std::string::npos &&
            std::isdigit(static_cast<unsigned char>(w[1][0])))
            return "tap expects NAME or X,Y, got " + Quote(w[1]);
        c.kind = PlayCommand::Kind::TapName;
        c.name = rest;  // names may hold spaces ("Main Camera")
        return {};
    }
    if (cmd == "drag") {
        c.kind = PlayCommand::Kind::Drag;
        if (auto e = arity(3, "X1,Y1 X2,Y2 S"); !e.empty()) return e;
        if (!Point(w[1], c.from)) return "drag expects a point X,Y, got " + Quote(w[1]);
        if (!Point(w[2], c.to)) return "drag expects a point X,Y, got " + Quote(w[2]);
        if (!Seconds(w[3], c.seconds)) return "drag expects seconds, got " + Quote(w[3]);
        return {};
    }
    if (cmd == "press" || cmd == "move" || cmd == "release") {
        c.kind = cmd == "press"  ? PlayCommand::Kind::Press
                 : cmd == "move" ? PlayCommand::Kind::Move
                                 : PlayCommand::Kind::Release;
        if (auto e = arity(1, "X,Y"); !e.empty()) return e;
        if (!Point(w[1], c.from)) return cmd + " expects X,Y, got " + Quote(w[1]);
        return {};
    }
    if (cmd == "key") {
        c.kind = PlayCommand::Kind::Key;
        if (auto e = arity(1, "a key name (Escape, Back, Return, ...)"); !e.empty()) return e;
        KeyCode key{};
        if (!Input::KeyByName(w[1], key))
            return "key expects a key name (Escape, Back, Return, Space, Left, Right, Up, Down, PageUp, "
                   "PageDown, Home, End, F3, F9), got " + Quote(w[1]);
        c.key = static_cast<int>(key);
        return {};
    }
    if (cmd == "at") {
        c.kind = PlayCommand::Kind::At;
        if (auto e = arity(1, "a frame number"); !e.empty()) return e;
        const std::string& v = w[1];
        // from_chars accepts no leading sign or space for an unsigned number and reports overflow
        // through ec. Comparing p with the end rejects trailing text, as in "12a".
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), c.frame);
        if (ec != std::errc() || p != v.data() + v.size())
            return "at expects a frame number, got " + Quote(v);
        return {};
    }
    if (cmd == "until") {
        c.kind = PlayCommand::Kind::Until;
        std::string known = "scene:NAME";
        for (const auto& e : events) known += " or " + e;
        if (args != 1) return "until expects " + known;
        c.name = w[1];
        // The prefix is 6 characters long, so a longer string has a scene name after it. Checking
        // names now makes a misspelt event fail at load, not after a long wait during play.
        const bool scene = c.name.rfind("scene:", 0) == 0 && c.name.size() > 6;
        if (!scene && std::find(events.begin(), events.end(), c.name) == events.end())
            return "until expects " + known + ", got " + Quote(c.name);
        return {};
    }
    return "unknown command " + Quote(cmd);
}

}  // namespace

namespace PlayScript {

// Empties the option and command lists first. On failure, `out` keeps what was read before the bad
// line, so use it only when this returns true.
bool Parse(const std::string& text, PlayScriptFile& out, std::string& error,
           const std::vector<std::string>& events) {
    out.options.clear();
    out.commands.clear();
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        // Everything from the first # on is a comment, so names cannot contain that character.
        // With no # in the line, find gives npos and substr takes the whole line.
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;  // only white space Trim leaves, such as \v or \f: blank
        if (w[0] == "option") {
            if (!out.commands.empty()) {
                error =
                    "line " + std::to_string(number) + ": option is allowed only at the top of the script";
                return false;
            }
            // rfind with position 0 tests only the start of the word, so this asks for a flag that
            // begins with a dash.
            if (w.size() < 2 || w.size() > 3 || w[1].rfind("-", 0) != 0) {
                error = "line " + std::to_string(number) +
                        ": option expects FLAG [VALUE], such as option --seed 7";
                return false;
            }
            out.options.push_back({number, std::vector<std::string>(w.begin() + 1, w.end())});
            continue;
        }
        PlayCommand c;
        if (std::string e = ParseCommand(line, number, events, c); !e.empty()) {
            error = "line " + std::to_string(number) + ": " + e;
            return false;
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

bool Load(const std::string& path, PlayScriptFile& out, std::string& error,
          const std::vector<std::string>& events) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    out.path = path;
    if (!Parse(ss.str(), out, error, events)) {
        // Parse's message already gives the line number; this puts the path in front of it.
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Rounds to the nearest frame: at 1/60 s per frame, 0.5 s is 30 frames and 0.001 s is 0. Callers
// that need at least one frame must enforce that themselves.
uint64_t Frames(double seconds, double frameTime) {
    if (seconds <= 0 || frameTime <= 0) return 0;
    return static_cast<uint64_t>(std::llround(seconds / frameTime));
}

}  // namespace PlayScript

// ---- PlayScriptPlayer ----

PlayScriptPlayer::PlayScriptPlayer(PlayScriptFile script, double frameTime,
                                   std::function<bool(const std::string&)> eventReached)
    : script_(std::move(script)), frameTime_(frameTime), eventReached_(std::move(eventReached)) {}

bool PlayScriptPlayer::finished() const {
    // Running out of commands is not enough, as the last one may still be playing. A tap pressed
    // in frame 10 sets resumeAt_ to 12, so this turns true once frameCount is 11, the frame of its
    // release.
    return !failed() && pc_ >= script_.commands.size() && Time::frameCount + 1 >= resumeAt_;
}

void PlayScriptPlayer::Fail(const PlayCommand& c, const std::string& what) {
    error_ = "input: line " + std::to_string(c.line) + ": " + what;
}

// Names with the scene: prefix are compared with the active scene; others go to the callback, and
// without a callback they count as not reached.
bool PlayScriptPlayer::Reached(const std::string& event) const {
    if (event.rfind("scene:", 0) == 0) return SceneManager::GetActiveSceneName() == event.substr(6);
    return eventReached_ && eventReached_(event);
}

void PlayScriptPlayer::TapAt(uint64_t frame, Vec2 screen) {
    Input::InjectPointerAction(frame, Input::PointerAction::Press, screen);
    Input::InjectPointerAction(frame + 1, Input::PointerAction::Release, screen);
    // Press and release take this frame and the next, so the following command starts with the
    // pointer up.
    resumeAt_ = frame + 2;
}

void PlayScriptPlayer::BeforeFrame() {
    using Kind = PlayCommand::Kind;
    const uint64_t next = Time::frameCount + 1;  // the frame about to run
    // Several commands can run ahead of the same frame: a press followed by a move both go to
    // `next`. A wait that rounds to 0 frames leaves resumeAt_ at `next`, and the loop simply goes
    // on.
    while (!failed() && pc_ < script_.commands.size() && next >= resumeAt_) {
        const PlayCommand& c = script_.commands[pc_];
        switch (c.kind) {
            case Kind::Wait:
                resumeAt_ = next + PlayScript::Frames(c.seconds, frameTime_);
                break;
            case Kind::At:
                // A frame already past turns into the coming one, so a late `at` does not hold up
                // the script.
                resumeAt_ = std::max(next, c.frame);
                break;
            case Kind::Press:
                Input::InjectPointerAction(next, Input::PointerAction::Press, c.from);
                break;
            case Kind::Move:
                Input::InjectPointerAction(next, Input::PointerAction::Move, c.from);
                break;
            case Kind::Release:
                Input::InjectPointerAction(next, Input::PointerAction::Release, c.from);
                break;
            case Kind::TapAt:
                TapAt(next, c.from);
                break;
            case Kind::Key:
                // Down in one frame, up in the next, like a tap.
                Input::InjectKey(next, static_cast<KeyCode>(c.key), true);
                Input::InjectKey(next + 1, static_cast<KeyCode>(c.key), false);
                resumeAt_ = next + 2;
                break;
            case Kind::Drag: {
                // One move a frame, injected as the frames come, so a long drag holds no backlog.
                const uint64_t n = std::max<uint64_t>(1, PlayScript::Frames(c.seconds, frameTime_));
                // Zero means that no drag is under way; `next` is at least 1, so it cannot be
                // taken for that.
                if (dragStart_ == 0) {
                    dragStart_ = next;
                    Input::InjectPointerAction(next, Input::PointerAction::Press, c.from);
                    resumeAt_ = next + 1;
                    // Returning without advancing pc_ keeps the drag as the current command, and
                    // the next call continues it.
                    return;
                }
                const uint64_t k = next - dragStart_;
                // A drag of 0.1 s at 1/60 s per frame has n = 6. Pressed in frame 10, it moves in
                // frames 11 to 16, is half way at k = 3, and is released in 16 after the last
                // move.
                const float t = static_cast<float>(k) / static_cast<float>(n);
                const Vec2 p{c.from.x + (c.to.x - c.from.x) * t, c.from.y + (c.to.y - c.from.y) * t};
                // The last step uses the end point itself, so rounding in the interpolation cannot
                // miss it.
                Input::InjectPointerAction(next, Input::PointerAction::Move, k >= n ? c.to : p);
                resumeAt_ = next + 1;
                if (k < n) return;
                Input::InjectPointerAction(next, Input::PointerAction::Release, c.to);
                dragStart_ = 0;
                break;
            }
            case Kind::TapName:
            case Kind::Until: {
                const bool tap = c.kind == Kind::TapName;
                // Looked up again on each call, since the target may appear, change or vanish
                // while the script waits.
                ClickArea* area = tap ? UiPicking::TapTarget(c.name) : nullptr;
                // A panel still scaling open would move its buttons under the finger, and one made
                // this frame has not taken its opening size yet: tap a target only once it has
                // stood still, reachable, from one frame to the next.
                bool ready = !tap && Reached(c.name);
                if (tap) {
                    const Vec3 centre = area ? UiPicking::Centre(*area) : Vec3{};
                    // The area and its centre must equal those stored by the previous call, so a
                    // tap needs at least two calls: one to note the target and one to find it
                    // unchanged. The comparison is exact, so even a tiny shift means another frame
                    // of waiting.
                    ready = area && !UiPanel::IsMoving(area->gameObject()) && tapTarget_.Get() == area &&
                            centre.x == tapCentre_.x && centre.y == tapCentre_.y;
                    // Stored after the comparison; done before it, a target would match itself at
                    // once.
                    tapTarget_ = area;
                    tapCentre_ = centre;
                }
                if (!ready) {
                    // Zero means not waiting yet, so the limit runs from the first call that found
                    // this command not ready.
                    if (waitingSince_ == 0) waitingSince_ = next;
                    const double limit = tap ? PlayScript::kTapWaitSeconds : PlayScript::kUntilSeconds;
                    // The limit is counted in frames through frameTime_, not by a clock, so a run
                    // that is slower or faster than real time gives up at the same frame.
                    if (next - waitingSince_ >= PlayScript::Frames(limit, frameTime_)) {
                        if (tap)
                            Fail(c, "nothing named " + c.name + " to tap");
                        else
                            Fail(c, c.name + " not reached within " +
                                        std::to_string(static_cast<int>(limit)) + " s");
                    }
                    return;
                }
                // Cleared so that the next tap or until starts its own count and does not inherit
                // this target.
                waitingSince_ = 0;
                tapTarget_.Reset();
                // The centre was the same in two successive calls, so it is turned into screen
                // pixels only now, through the current camera.
                if (tap) TapAt(next, Camera::MainWorldToScreen(UiPicking::Centre(*area)));
                break;
            }
        }
        // Reached only when the command is done; a drag in progress or an unmet wait returns
        // earlier and is tried again.
        ++pc_;
    }
}
