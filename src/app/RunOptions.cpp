/*
 * Fills a RunOptions from flags and decides whether the combination makes sense. AddFlags binds
 * each flag to a field; Check then tests the fields against each other and derives battle.team,
 * battle.teamGiven and battle.stage from the raw --team and --stage values; RecordingHeader turns
 * the options back into rows of flag and value. Check has to run before those three battle fields
 * are read, since AddFlags does not bind them. A numeric default of -1 or an empty string means
 * the option was not given.
 */
#include "app/RunOptions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "app/ScriptedLogin.h"
#include "engine/core/DecimalText.h"
#include "engine/platform/CommandLine.h"

namespace {

// "a,b,c,d" into hero indices; false if it is not a list of whole numbers.
bool ParseTeam(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    // The test is <= so that a trailing comma gets one more pass: for "1," start becomes 2, equal
    // to the size, the part is empty and the list is refused. An empty text fails on the first
    // pass the same way.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const long v = std::strtol(part.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "3x" leaves end on the x and
        // fails. It skips leading spaces, so "1, 2" passes while "1 ,2" does not. On failure, out
        // keeps the numbers read so far.
        if (part.empty() || *end != '\0') return false;
        out.push_back(static_cast<int>(v));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

bool EndsWithPng(const std::string& path) {
    // Without this guard size() - 4 would wrap around for a shorter path and substr would throw.
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

std::string Shortest(double v) {
    return DecimalText::Shortest(v);
}

}  // namespace

namespace RunOptionsCli {

void AddFlags(CommandLine& cl, RunOptions& o) {
    cl.AddSwitch("--headless", "no window or audio device; fixed frame time", &o.headless);
    cl.AddNumber("--dt", "S", "frame time in seconds when headless (default 1/60)", &o.dt, 1e-4, 1.0);
    cl.AddInt("--seed", "N", "random seed", &o.seed, 0, INT64_MAX);
    cl.AddInt("--frames", "N", "stop a headless run after N frames", &o.frames, 0, INT64_MAX);
    cl.AddNumber("--seconds", "S", "stop a headless run after S seconds of frames", &o.seconds, 0, 1e9);
    cl.AddNumber("--max-seconds", "S", "a headless run stops after at most S seconds of frames (default 600)",
                 &o.maxSeconds, 1e-3, 1e9);
    cl.AddString("--until", "EVENT", "stop a headless run at an event (scene:NAME, battle-end)", &o.until);
    cl.AddString("--data-dir", "DIR", "writable data folder", &o.dataDir);
    cl.AddString("--assets", "DIR", "package folder (cooked assets, game database)", &o.assets);
    cl.AddString("--config", "FILE", "settings file instead of DATA/settings.json", &o.config);
    cl.AddString("--scene", "NAME", "first scene (default Menu)", &o.scene);
    cl.AddString("--report", "FILE", "write a JSON report of the state at exit", &o.report);
    cl.AddString("--screenshot", "FILE", "write a PNG of the last frame at exit (FILE ends in .png)",
                 &o.screenshot);
    cl.AddString("--login", "WHO", "log in at the menu: guest, facebook:ID or google:ID", &o.login);
    cl.AddInt("--stage", "N", "battle stage id (0..120, 120 = goblin mine; a ladder step with --dragon)",
              &o.stage, 0, 120);
    // Written straight into the battle options, unlike --stage and --team, which land in raw
    // fields that Check converts.
    cl.AddSwitch("--dragon", "the battle is a Dragon island step", &o.battle.dragon);
    cl.AddString("--team", "a,b,c,d", "battle team: owned hero indices 0..10, -1 for an empty slot", &o.team);
    cl.AddSwitch("--autoplay", "a simple player: starts battles, casts ready skills, goes home",
                 &o.battle.autoplay);
    cl.AddString("--input", "FILE", "play a script of inputs (see README, \"Play scripts\")", &o.input);
    cl.AddString("--record", "FILE", "write the session's pointer input as a play script at exit", &o.record);
    cl.AddString("--view-skeleton", "NAME", "show one skeleton playing (assets/skeletons/NAME.json)",
                 &o.viewSkeleton);
    cl.AddString("--animation", "A", "with --view-skeleton: the animation to play", &o.animation);
    cl.AddSwitch("--gallery", "show every atlas sprite on a paged grid", &o.gallery);
    cl.AddInt("--page", "N", "with --gallery: the page to open (from 1)", &o.page, 1, INT32_MAX);
    cl.AddSwitch("--version", "print the version and exit", &o.version);
    cl.AddSwitch("--help", "show this text", &o.help);
    cl.AddAlias("-h", "--help");
}

// Returns the first problem found, so the order of the tests decides which message the user sees.
// It also writes into o.battle on the way, and an error can leave that half filled.
std::string Check(RunOptions& o) {
    if (!o.team.empty()) {
        if (!ParseTeam(o.team, o.battle.team))
            return "--team expects hero indices like 0,1,-1,-1, got \"" + o.team + "\"";
        o.battle.teamGiven = true;
    }
    // Must come before Validate, which looks at battle.stage. A stage that was not given stays -1
    // here and passes.
    o.battle.stage = static_cast<int>(o.stage);
    if (std::string e = BattleModule::Validate(o.battle); !e.empty()) return e;
    // rfind with position 0 is a prefix test. "scene:" is 6 characters long, so the size test
    // demands a name after it: "scene:Menu" passes, "scene:" alone does not.
    if (!o.until.empty() && !(o.until.rfind("scene:", 0) == 0 && o.until.size() > 6) &&
        o.until != "battle-end")
        return "--until expects scene:NAME or battle-end, got \"" + o.until + "\"";
    if (!o.animation.empty() && o.viewSkeleton.empty()) return "--animation needs --view-skeleton";
    if (o.gallery && !o.viewSkeleton.empty()) return "--gallery and --view-skeleton are two different modes";
    if (o.gallery && !o.scene.empty()) return "--gallery shows its own scene; leave out --scene";
    if (!o.viewSkeleton.empty() && !o.scene.empty())
        return "--view-skeleton shows its own scene; leave out --scene";
    // page starts at -1, so a value of 0 or more means the flag was used.
    if (o.page >= 0 && !o.gallery) return "--page needs --gallery";
    if (!o.screenshot.empty() && !EndsWithPng(o.screenshot))
        return "--screenshot writes a PNG: the file name must end in .png, got \"" + o.screenshot + "\"";
    if (!o.login.empty() && !ScriptedLogin::IsValid(o.login))
        return "--login expects guest, facebook:ID or google:ID, got \"" + o.login + "\"";
    return {};
}

std::vector<std::vector<std::string>> RecordingHeader(const RunOptions& o) {
    std::vector<std::vector<std::string>> h;
    h.push_back({"--seed", std::to_string(o.seed)});
    // The exact comparison is sound because the default in RunOptions is the same expression, 1.0
    // / 60.0. A run with a window leaves the row out, as --dt applies to headless runs.
    if (o.headless && o.dt != 1.0 / 60.0) h.push_back({"--dt", Shortest(o.dt)});
    if (!o.scene.empty()) h.push_back({"--scene", o.scene});
    // Stage 0 is a real stage and gets a row; only the unset -1 is left out.
    if (o.stage >= 0) h.push_back({"--stage", std::to_string(o.stage)});
    if (o.battle.dragon) h.push_back({"--dragon"});
    if (!o.team.empty()) h.push_back({"--team", o.team});
    if (o.battle.autoplay) h.push_back({"--autoplay"});
    if (!o.login.empty()) h.push_back({"--login", o.login});
    return h;
}

}  // namespace RunOptionsCli
