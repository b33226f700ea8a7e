#pragma once
// The program's side of play scripts and recordings: reads `--input FILE` (merging its
// `option` lines into the command line's options), plays it before each frame, records the
// pointer for `--record FILE`, and in the window writes the recording so far on F9
// (DATA/replays/<date-time>.play).
#include <functional>
#include <memory>
#include <string>

#include "engine/input/InputRecorder.h"
#include "engine/input/PlayScript.h"

class CommandLine;
struct RunOptions;

class PlaySession {
public:
    /// The program's own `until` event besides scene:NAME.
    static constexpr const char* kBattleEnd = "battle-end";
    /// How long the "recording saved" line stays on screen, in real seconds.
    static constexpr float kToastSeconds = 1.0f;

    /// Reads the script and applies its options to `o`, except flags `given` on the command line.
    /// False with a one-line `error` ("input: FILE: line N: …").
    static bool LoadScript(const std::string& path, const CommandLine& given, RunOptions& o,
                           PlayScriptFile& out, std::string& error);
    /// Every `until scene:NAME` of the script names a registered scene; else one line.
    static std::string CheckScenes(const PlayScriptFile& script);

    PlaySession(const RunOptions& o, PlayScriptFile script, double frameTime,
                std::function<bool(const std::string&)> eventReached);
    ~PlaySession();

    bool HasScript() const { return static_cast<bool>(player_); }
    bool ScriptFinished() const { return player_ && player_->finished(); }
    bool Failed() const { return player_ && player_->failed(); }
    const std::string& Error() const;

    void BeforeFrame();
    /// Writes `--record FILE` if asked; false (with a line on standard error) on failure.
    bool WriteRecording(uint64_t lastFrame) const;

private:
    void SaveReplayNow();

    std::string recordPath_;
    bool window_ = false;
    std::unique_ptr<PlayScriptPlayer> player_;
    std::unique_ptr<InputRecorder> recorder_;
};
