#include "app/GameProgram.h"

#include <cstdio>

#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Runner.h"
#include "engine/platform/Settings.h"
#include "engine/time/Random.h"

namespace {

void AddFlags(CommandLine& cl, RunOptions& o) {
    cl.AddSwitch("--headless", "no window or audio device; fixed frame time", &o.headless);
    cl.AddNumber("--dt", "S", "frame time in seconds when headless (default 1/60)", &o.dt, 1e-4, 1.0);
    cl.AddInt("--seed", "N", "random seed", &o.seed, 0, INT64_MAX);
    cl.AddInt("--frames", "N", "stop a headless run after N frames", &o.frames, 0, INT64_MAX);
    cl.AddNumber("--seconds", "S", "stop a headless run after S seconds of frames", &o.seconds, 0, 1e9);
    cl.AddString("--until", "EVENT", "stop a headless run at an event (scene:NAME)", &o.until);
    cl.AddString("--data-dir", "DIR", "writable data folder", &o.dataDir);
    cl.AddString("--assets", "DIR", "package folder (cooked assets, game database)", &o.assets);
    cl.AddString("--config", "FILE", "settings file instead of DATA/settings.json", &o.config);
    cl.AddString("--scene", "NAME", "first scene (default Menu)", &o.scene);
    cl.AddSwitch("--help", "show this text", &o.help);
}

bool UntilReached(const RunOptions& o) {
    if (o.until.rfind("scene:", 0) == 0) return SceneManager::GetActiveSceneName() == o.until.substr(6);
    return false;
}

std::string CheckUntil(const std::string& until) {
    if (until.empty() || until.rfind("scene:", 0) == 0) return {};
    return "--until expects scene:NAME, got \"" + until + "\"";
}

}  // namespace

namespace GameProgram {

int Run(const std::vector<std::string>& args) {
    RunOptions o;
    CommandLine cl;
    AddFlags(cl, o);
    std::string error;
    if (!cl.Parse(args, error) || !(error = CheckUntil(o.until)).empty()) {
        std::fprintf(stderr, "oakwarden: %s\n%s", error.c_str(), cl.Usage("oakwarden").c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(cl.Usage("oakwarden").c_str(), stdout);
        return 0;
    }
    o.seedGiven = cl.WasGiven("--seed");

    if (!o.dataDir.empty()) Paths::SetDataDir(o.dataDir);
    if (!o.assets.empty()) Paths::SetAssetDir(o.assets);
    const std::string config = o.config.empty() ? Paths::Data("settings.json") : o.config;
    if (!o.config.empty() && !Paths::FileExists(config)) {
        std::fprintf(stderr, "oakwarden: settings file %s does not exist\n", config.c_str());
        return 1;
    }
    Settings::Load(config);
    Random::InitState(static_cast<uint64_t>(o.seed));

    bool missingScene = false;
    SceneManager::SetMissingSceneHandler([&](const std::string&) {
        // A headless run cannot go on without the scene it was sent to.
        if (o.headless) {
            missingScene = true;
            Engine::RequestQuit();
        }
    });

    const std::string first = o.scene.empty() ? "Menu" : o.scene;
    if (!SceneManager::Exists(first)) {
        std::fprintf(stderr, "oakwarden: scene \"%s\" does not exist in this build\n", first.c_str());
        Engine::Shutdown();
        return 1;
    }
    SceneManager::LoadSceneImmediate(first);

    RunConfig rc;
    rc.headless = o.headless;
    rc.frameTime = o.headless ? o.dt : 1.0 / 60.0;
    rc.maxFrames = o.frames;
    rc.maxSeconds = o.seconds;
    rc.stopWhen = [&o] { return UntilReached(o); };
    if (o.headless && o.frames < 0 && o.seconds < 0 && o.until.empty()) {
        // A headless run must end by itself.
        rc.maxSeconds = 600;
        Log::Info("headless run without --frames/--seconds/--until: stopping after 600 s of game frames");
    }
    Runner::Run(rc);
    Engine::Shutdown();
    (void)missingScene;
    return 0;
}

}  // namespace GameProgram
