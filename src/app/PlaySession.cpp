/*
 * Connects a run to its scripted input and its recording. LoadScript comes first, because it can
 * change the options that the constructor reads to decide whether a player and a recorder exist.
 * After that BeforeFrame is called ahead of each frame, and WriteRecording at the end hands over
 * the last frame number. The F9 path and the final write share one recorder, and a small on-screen
 * toast reports the F9 result.
 */
#include "app/PlaySession.h"

#include <chrono>
#include <cstdio>

#include "app/RunOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"

namespace {

// Nearest the camera; as a screen overlay it is drawn after everything else anyway.
constexpr float kToastZ = -9.8f;

// A line of text at the top of the screen for a moment of real time (it shows while paused too).
class Toast : public Behaviour {
public:
    float remaining = PlaySession::kToastSeconds;

protected:
    void LateUpdate() override {
        // Keeps the toast 2.9 units above the centre of the main camera. Without a camera it stays
        // put, but its time still runs out.
        if (Camera* cam = Camera::main()) {
            const Vec3 c = cam->transform().position();
            transform().localPosition = {c.x, c.y + 2.9f, kToastZ};
        }
        remaining -= Time::unscaledDeltaTime;
        if (remaining <= 0) Destroy(&gameObject());
    }
};

void ShowToast(const std::string& text) {
    GameObject* g = GameObject::Create("Toast");
    g->transform().localPosition = {0, 2.9f, kToastZ};
    auto* t = g->AddComponent<TextMesh>(text);
    t->characterSize = 0.3f;
    t->bold = true;
    t->outline = true;
    g->AddComponent<Toast>();
    g->AddComponent<ScreenOverlay>();  // above the desktop stand-ins too
    // Survives a scene change, so the toast is removed by its own timer and not by the next load.
    DontDestroyOnLoad(g);
}

// "2026-12-24_18-30-05" in UTC: sorts by time and is safe in a file name.
std::string Stamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day ymd{day};
    // The time since midnight UTC, always under 24 hours, so every field fits its two digits and
    // the names sort in time order.
    const hh_mm_ss hms{now - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u_%02ld-%02ld-%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()));
    return buf;
}

// "--record=a.play" gives "--record". Without '=' find returns npos, and substr then keeps the
// whole argument.
std::string FlagName(const std::string& arg) {
    return arg.substr(0, arg.find('='));
}

}  // namespace

bool PlaySession::LoadScript(const std::string& path, const CommandLine& given, RunOptions& o,
                             PlayScriptFile& out, std::string& error) {
    if (!PlayScript::Load(path, out, error, {kBattleEnd})) {
        error = "input: " + error;
        return false;
    }
    for (const auto& opt : out.options) {
        const std::string where = "input: " + path + ": line " + std::to_string(opt.line) + ": ";
        const std::string flag = FlagName(opt.args[0]);
        // Tested before the command-line check below, so these flags are refused even when the
        // command line gave them too.
        if (flag == "--input" || flag == "--record" || flag == "--help" || flag == "-h") {
            error = where + flag + " cannot be set from a play script";
            return false;
        }
        if (given.WasGiven(flag)) continue;  // the command line wins
        // Each option line gets its own parser, bound to the same `o`, so the lines add up. When
        // one fails, the lines before it have already been applied.
        CommandLine cl;
        RunOptionsCli::AddFlags(cl, o);
        std::string e;
        if (!cl.Parse(opt.args, e)) {
            error = where + e;
            return false;
        }
    }
    return true;
}

std::string PlaySession::CheckScenes(const PlayScriptFile& script) {
    for (const auto& c : script.commands) {
        // rfind with position 0 is a prefix test: "scene:SelectMap" passes and substr(6) leaves
        // "SelectMap". Other events, such as "battle-end", are skipped.
        if (c.kind != PlayCommand::Kind::Until || c.name.rfind("scene:", 0) != 0) continue;
        const std::string scene = c.name.substr(6);
        if (!SceneManager::Exists(scene))
            return "input: " + script.path + ": line " + std::to_string(c.line) + ": there is no scene \"" +
                   scene + "\" in this build";
    }
    return {};
}

PlaySession::PlaySession(const RunOptions& o, PlayScriptFile script, double frameTime,
                         std::function<bool(const std::string&)> eventReached)
    : recordPath_(o.record), window_(!o.headless) {
    // Without an input file no player is made and the script is dropped; HasScript, ScriptFinished
    // and Failed then all return false.
    if (!o.input.empty())
        player_ = std::make_unique<PlayScriptPlayer>(std::move(script), frameTime, eventReached);
    // The window always records, so F9 can hand over what just happened.
    if (!recordPath_.empty() || window_)
        recorder_ = std::make_unique<InputRecorder>(RunOptionsCli::RecordingHeader(o));
}

PlaySession::~PlaySession() = default;

const std::string& PlaySession::Error() const {
    // Static, because the function returns a reference that must outlive the call when there is no
    // player.
    static const std::string none;
    return player_ ? player_->error() : none;
}

void PlaySession::BeforeFrame() {
    // Headless runs ignore F9 even when `--record` gave them a recorder.
    if (window_ && recorder_ && Input::GetKeyDown(KeyCode::F9)) SaveReplayNow();
    if (player_) player_->BeforeFrame();
}

// Needs a recorder; BeforeFrame checks for one before calling. The recorder is kept, so recording
// goes on and a later F9 can write again.
void PlaySession::SaveReplayNow() {
    const std::string name = "replays/" + Stamp() + ".play";
    const std::string path = Paths::Data(name);
    std::string error;
    if (recorder_->Write(path, Time::frameCount, error)) {
        Log::Info("recording written to {}", path);
        ShowToast("Recording saved: " + name);
    } else {
        Log::Error("{}", error);
        ShowToast("The recording could not be saved");
    }
}

bool PlaySession::WriteRecording(uint64_t lastFrame) const {
    // Nothing asked for counts as success: a window run without `--record` has a recorder but
    // writes no file here.
    if (recordPath_.empty() || !recorder_) return true;
    std::string error;
    if (recorder_->Write(recordPath_, lastFrame, error)) return true;
    std::fprintf(stderr, "oakwarden: %s\n", error.c_str());
    return false;
}
