#include "app/GameProgram.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/RunOptions.h"
#include "app/ScriptedLogin.h"
#include "app/Scenes.h"
#include "app/ServiceObjects.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Runner.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderModule.h"
#include "engine/skeleton/SkeletonViewer.h"
#include "engine/ui/Gallery.h"
#include "engine/services/DesktopServices.h"
#include "engine/time/Random.h"
#include "services/ServiceSetup.h"
#include "state/SaveGameController.h"
#include "state/StateReport.h"

namespace {

void AddFlags(CommandLine& cl, RunOptions& o) {
    cl.AddSwitch("--headless", "no window or audio device; fixed frame time", &o.headless);
    cl.AddNumber("--dt", "S", "frame time in seconds when headless (default 1/60)", &o.dt, 1e-4, 1.0);
    cl.AddInt("--seed", "N", "random seed", &o.seed, 0, INT64_MAX);
    cl.AddInt("--frames", "N", "stop a headless run after N frames", &o.frames, 0, INT64_MAX);
    cl.AddNumber("--seconds", "S", "stop a headless run after S seconds of frames", &o.seconds, 0, 1e9);
    cl.AddString("--until", "EVENT", "stop a headless run at an event (scene:NAME, battle-end)", &o.until);
    cl.AddString("--data-dir", "DIR", "writable data folder", &o.dataDir);
    cl.AddString("--assets", "DIR", "package folder (cooked assets, game database)", &o.assets);
    cl.AddString("--config", "FILE", "settings file instead of DATA/settings.json", &o.config);
    cl.AddString("--scene", "NAME", "first scene (default Menu)", &o.scene);
    cl.AddString("--report", "FILE", "write a JSON report of the state at exit", &o.report);
    cl.AddString("--screenshot", "FILE", "write a PNG of the last frame at exit", &o.screenshot);
    cl.AddString("--login", "WHO", "log in at the menu: guest, facebook:ID or google:ID", &o.login);
    cl.AddInt("--stage", "N", "battle stage id (0..120, 120 = goblin mine; a ladder step with --dragon)", &o.stage, 0, 120);
    cl.AddSwitch("--dragon", "the battle is a Dragon island step", &o.battle.dragon);
    cl.AddString("--team", "a,b,c,d", "battle team: hero indices 0..10, -1 for an empty slot", &o.team);
    cl.AddSwitch("--autoplay", "a simple player: starts battles, casts ready skills, goes home", &o.battle.autoplay);
    cl.AddString("--view-skeleton", "NAME", "show one skeleton playing (assets/skeletons/NAME.json)", &o.viewSkeleton);
    cl.AddString("--animation", "A", "with --view-skeleton: the animation to play", &o.animation);
    cl.AddSwitch("--gallery", "show every atlas sprite on a paged grid", &o.gallery);
    cl.AddSwitch("--help", "show this text", &o.help);
}

// "a,b,c,d" into hero indices; false if it is not a list of whole numbers.
bool ParseTeam(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const long v = std::strtol(part.c_str(), &end, 10);
        if (part.empty() || *end != '\0') return false;
        out.push_back(static_cast<int>(v));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

std::string CheckOptions(RunOptions& o) {
    if (!o.team.empty()) {
        if (!ParseTeam(o.team, o.battle.team)) return "--team expects hero indices like 0,1,-1,-1, got \"" + o.team + "\"";
        o.battle.teamGiven = true;
    }
    o.battle.stage = static_cast<int>(o.stage);
    if (std::string e = BattleModule::Validate(o.battle); !e.empty()) return e;
    if (!o.until.empty() && o.until.rfind("scene:", 0) != 0 && o.until != "battle-end")
        return "--until expects scene:NAME or battle-end, got \"" + o.until + "\"";
    if (!o.animation.empty() && o.viewSkeleton.empty()) return "--animation needs --view-skeleton";
    if (!o.login.empty() && !ScriptedLogin::IsValid(o.login))
        return "--login expects guest, facebook:ID or google:ID, got \"" + o.login + "\"";
    return {};
}

bool UntilReached(const RunOptions& o, bool battleEnded) {
    if (o.until.rfind("scene:", 0) == 0) return SceneManager::GetActiveSceneName() == o.until.substr(6);
    return o.until == "battle-end" && battleEnded;
}

bool WriteReport(const std::string& path) {
    const std::string state = StateReport::ToJson();
    // StateReport gives {"GameManager":…,"DataController":…}; the report wraps it with the scene.
    std::string text = "{\"scene\":\"" + SceneManager::GetActiveSceneName() + "\",\"battle\":" +
                       BattleReport::ToJson() + "," + state.substr(1);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text << "\n";
    return static_cast<bool>(out);
}

}  // namespace

namespace GameProgram {

int Run(const std::vector<std::string>& args) {
    RunOptions o;
    CommandLine cl;
    AddFlags(cl, o);
    std::string error;
    if (!cl.Parse(args, error) || !(error = CheckOptions(o)).empty()) {
        std::fprintf(stderr, "oakwarden: %s\n%s", error.c_str(), cl.Usage("oakwarden").c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(cl.Usage("oakwarden").c_str(), stdout);
        return 0;
    }

    if (!o.dataDir.empty()) Paths::SetDataDir(o.dataDir);
    if (!o.assets.empty()) Paths::SetAssetDir(o.assets);
    const std::string config = o.config.empty() ? Paths::Data("settings.json") : o.config;
    if (!o.config.empty() && !Paths::FileExists(config)) {
        std::fprintf(stderr, "oakwarden: settings file %s %s\n", config.c_str(),
                     std::filesystem::is_directory(config) ? "is a folder, not a file" : "does not exist");
        return 1;
    }
    Settings::Load(config);
    Random::InitState(static_cast<uint64_t>(o.seed));

    if (!RenderModule::Install(o.headless)) {
        std::fprintf(stderr, "oakwarden: cannot open a window (no display?); try --headless\n");
        Engine::Shutdown();
        return 1;
    }
    AudioModule::Install(o.headless);
    PhysicsModule::Install();
    Http::SetExtraCaFile(Settings::GetString("saveServer.caFile", ""));
    Http::InstallSystem();
    if (o.headless) Http::SetPollWaitMs(5);
    ServiceSetup::InstallDesktop(!o.headless);
    if (!o.screenshot.empty()) RenderModule::RequestScreenshot(o.screenshot);

    Scenes::RegisterAll();
    if (!o.viewSkeleton.empty()) {
        std::string why;
        if (!SkeletonViewer::Check(o.viewSkeleton, o.animation, why)) {
            std::fprintf(stderr, "oakwarden: %s\n", why.c_str());
            Engine::Shutdown();
            return 1;
        }
        SkeletonViewer::RegisterScene(o.viewSkeleton, o.animation);
    }
    SaveGameController::InstallLifecycleSaves();
    // After the saved progress is loaded, so the command line's battle set-up wins.
    BattleModule::Apply(o.battle);
    bool battleEnded = false;
    BattleEvents::OnBattleEnd([&battleEnded](BattleReport::Outcome) { battleEnded = true; });
    if (!o.login.empty()) ScriptedLogin::Install(o.login);

    SceneManager::SetMissingSceneHandler([&o](const std::string&) {
        // A headless run cannot go on without the scene it was sent to.
        if (o.headless) Engine::RequestQuit();
    });

    std::string first = o.scene.empty() ? "Menu" : o.scene;
    if (o.gallery) first = Gallery::kSceneName;
    if (!o.viewSkeleton.empty()) first = SkeletonViewer::kSceneName;
    if (!SceneManager::Exists(first)) {
        std::fprintf(stderr, "oakwarden: scene \"%s\" does not exist in this build\n", first.c_str());
        Engine::Shutdown();
        Prefs::Close();
        return 1;
    }
    SceneManager::LoadSceneImmediate(first);
    // After the first scene: a scene load clears objects that are not yet kept across scenes.
    ServiceObjects::Create();

    RunConfig rc;
    rc.headless = o.headless;
    rc.frameTime = o.headless ? o.dt : 1.0 / 60.0;
    rc.maxFrames = o.frames;
    rc.maxSeconds = o.seconds;
    rc.stopWhen = [&o, &battleEnded] { return UntilReached(o, battleEnded); };
    if (o.headless && o.frames < 0 && o.seconds < 0 && o.until.empty()) {
        rc.maxSeconds = 600;  // a headless run must end by itself
        Log::Info("headless run without --frames/--seconds/--until: stopping after 600 s of game frames");
    }
    Runner::Run(rc);

    int status = 0;
    if (!o.report.empty() && !WriteReport(o.report)) {
        std::fprintf(stderr, "oakwarden: cannot write the report %s\n", o.report.c_str());
        status = 1;
    }
    if (!o.screenshot.empty() && !RenderModule::ScreenshotOk()) status = 1;
    Http::CancelAll();
    Engine::Shutdown();
    Prefs::Close();
    return status;
}

}  // namespace GameProgram
