#include "app/GameProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "app/PlaySession.h"
#include "app/RunOptions.h"
#include "app/Scenes.h"
#include "app/ScriptedLogin.h"
#include "app/ServiceObjects.h"
#include "app/Version.h"
#include "data/ReadDataController.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataLock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Runner.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderModule.h"
#include "engine/services/DesktopServices.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonViewer.h"
#include "engine/time/Random.h"
#include "engine/time/StartupClock.h"
#include "engine/ui/Gallery.h"
#include "engine/ui/UiJournal.h"
#include "engine/ui/UiPanel.h"
#include "meta/map/MapModule.h"
#include "services/DialogManager.h"
#include "services/MessagePopup.h"
#include "services/ServiceSetup.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "state/StateReport.h"

namespace {

constexpr const char* kProgram = "oakwarden";
constexpr const char* kAtlasIndex = "atlas/atlas.json";
constexpr const char* kNoDatabaseMessage =
    "The game data is missing or damaged, so the game cannot start. Please reinstall the game.";
constexpr const char* kFolderHeldMessage =
    "The game is already running on this device. Close the other window first; this one will close now.";

// "; open panels: A, B" for a run that stopped short, so its line says what it was stuck on.
std::string OpenPanelsText() {
    const std::vector<std::string> panels = UiJournal::OpenPanels();
    if (panels.empty()) return "";
    std::string text = panels.size() == 1 ? "; open panel: " : "; open panels: ";
    for (size_t i = 0; i < panels.size(); ++i) text += (i ? ", " : "") + panels[i];
    return text;
}

int UsageError(const CommandLine& cl, const std::string& error) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram, error.c_str(), cl.Usage(kProgram).c_str());
    return 2;
}

bool WriteReport(const std::string& path) {
    const std::string state = StateReport::ToJson();
    // StateReport gives {"GameManager":…,"DataController":…}; the report wraps it with the scene.
    std::string text = "{\"scene\":\"" + SceneManager::GetActiveSceneName() +
                       "\",\"battle\":" + BattleReport::ToJson() + ",\"ui\":" + StateReport::UiJson() + "," +
                       state.substr(1);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text << "\n";
    return static_cast<bool>(out);
}

// The first locked hero the team names, or -1.
int LockedHero(const BattleOptions& b) {
    if (!b.teamGiven) return -1;
    for (int h : b.team)
        if (h >= 0 && h < GameManager::kHeroCount && GameManager::levelHero[static_cast<size_t>(h)] <= 0)
            return h;
    return -1;
}

// Opens the game database now; on failure returns the reason in one line.
std::string OpenDatabase() {
    const std::string package = Paths::Asset(ReadDataController::kDatabaseName);
    if (!Paths::FileExists(package))
        return "the package folder " + Paths::AssetDir() + " has no game database (" +
               ReadDataController::kDatabaseName + ")";
    std::string reason;
    Log::SetSink([&reason](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && reason.empty()) reason = std::string(line);
    });
    const bool open = ReadDataController::Service().IsOpen();
    Log::SetSink(nullptr);
    if (open) return {};
    return reason.empty() ? "the game database " + package + " cannot be opened" : reason;
}

// Names the skeleton's animations for an unknown --animation.
std::string AnimationList(const std::string& skeleton) {
    auto data = SkeletonData::Load(skeleton);
    if (!data || data->animations.empty()) return {};
    std::string names;
    for (const auto& a : data->animations) names += (names.empty() ? "" : ", ") + a.name;
    return "; its animations: " + names;
}

}  // namespace

namespace GameProgram {

int Run(const std::vector<std::string>& args) {
    StartupClock::Begin();
    UiJournal::Clear();
    RunOptions o;
    CommandLine cl;
    RunOptionsCli::AddFlags(cl, o);
    std::string error;
    if (!cl.Parse(args, error)) return UsageError(cl, error);
    if (o.help) {
        std::printf("%s\n%s", Version::Line(kProgram).c_str(), cl.Usage(kProgram).c_str());
        return 0;
    }
    if (o.version) {
        std::printf("%s\n", Version::Line(kProgram).c_str());
        return 0;
    }
    PlayScriptFile script;
    if (!o.input.empty()) {
        if (!PlaySession::LoadScript(o.input, cl, o, script, error)) return UsageError(cl, error);
    }
    if (!(error = RunOptionsCli::Check(o)).empty()) return UsageError(cl, error);
    // From here a signal ends the run cleanly, even one that comes while it starts.
    const StopSignalScope signals;

    // Scene names on the command line and in the script are checked against the scenes this
    // build has, before anything starts.
    Scenes::RegisterAll();
    if (!o.scene.empty() && !SceneManager::Exists(o.scene))
        return UsageError(cl, "--scene: there is no scene \"" + o.scene + "\" in this build");
    if (o.until.rfind("scene:", 0) == 0 && !SceneManager::Exists(o.until.substr(6)))
        return UsageError(cl, "--until: there is no scene \"" + o.until.substr(6) + "\" in this build");
    if (!(error = PlaySession::CheckScenes(script)).empty()) return UsageError(cl, error);

    if (!o.dataDir.empty() && std::filesystem::exists(o.dataDir) && !Paths::IsDirectory(o.dataDir)) {
        std::fprintf(stderr, "%s: the data folder %s is a file, not a folder\n", kProgram, o.dataDir.c_str());
        return 1;
    }
    if (!o.dataDir.empty()) Paths::SetDataDir(o.dataDir);
    if (!o.assets.empty()) Paths::SetAssetDir(o.assets);
    if (!Paths::IsDirectory(Paths::AssetDir())) {
        std::fprintf(stderr, "%s: the package folder %s does not exist\n", kProgram,
                     Paths::AssetDir().c_str());
        return 1;
    }
    if (!Paths::FileExists(Paths::Asset(kAtlasIndex))) {
        std::fprintf(stderr, "%s: the package folder %s has no sprite atlas (%s); build the assets first\n",
                     kProgram, Paths::AssetDir().c_str(), kAtlasIndex);
        return 1;
    }
    // One game per data folder: a second one saving there would drop the first one's progress.
    const std::optional<std::string> folderHeld = DataLock::Acquire(Paths::DataDir());
    if (folderHeld && o.headless) {
        std::fprintf(stderr, "%s: %s\n", kProgram, folderHeld->c_str());
        return 1;
    }
    const std::string config = o.config.empty() ? Paths::Data("settings.json") : o.config;
    if (!o.config.empty() && !Paths::FileExists(config)) {
        std::fprintf(stderr, "oakwarden: settings file %s %s\n", config.c_str(),
                     std::filesystem::is_directory(config) ? "is a folder, not a file" : "does not exist");
        return 1;
    }
    Settings::Load(config);
    Random::InitState(static_cast<uint64_t>(o.seed));
    StartupClock::Mark("options");

    if (!RenderModule::Install(o.headless)) {
        std::fprintf(stderr, "%s: cannot open a window (no display?); try --headless\n", kProgram);
        Engine::Shutdown();
        return 1;
    }
    // Everything from here on is undone by Finish.
    auto finish = [](int status) {
        Prefs::SetWriteFailureListener(nullptr);  // no dialog while the game closes
        Http::CancelAll();
        Engine::Shutdown();
        Prefs::Close();
        DataLock::Release();
        return status;
    };
    AudioModule::Install(o.headless);
    PhysicsModule::Install();
    Http::SetExtraCaFile(Settings::GetString("saveServer.caFile", ""));
    Http::InstallSystem();
    if (o.headless) Http::SetPollWaitMs(5);
    // Headless shows the desktop services' dialogs too, where the window does, so a recording
    // made in one replays the same in the other.
    ServiceSetup::InstallDesktop(!o.headless);
    StartupClock::Mark("audio and services");
    if (!o.screenshot.empty()) RenderModule::RequestScreenshot(o.screenshot);

    if (o.gallery && o.page > Gallery::PageCount())
        return finish(UsageError(cl, "--page: the gallery has " + std::to_string(Gallery::PageCount()) +
                                         " pages, got " + std::to_string(o.page)));
    if (o.page > 0) Gallery::SetFirstPage(static_cast<int>(o.page) - 1);
    if (!o.viewSkeleton.empty()) {
        std::string why;
        if (!SkeletonViewer::Check(o.viewSkeleton, o.animation, why)) {
            if (!o.animation.empty()) why += AnimationList(o.viewSkeleton);
            std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
            return finish(1);
        }
        SkeletonViewer::RegisterScene(o.viewSkeleton, o.animation);
    }
    const bool reviewMode = o.gallery || !o.viewSkeleton.empty();

    // Without the game database nothing can be played.
    std::string databaseError = reviewMode ? std::string() : OpenDatabase();
    StartupClock::Mark("database");
    if (!databaseError.empty() && o.headless) {
        std::fprintf(stderr, "%s: %s; nothing can be played without it\n", kProgram, databaseError.c_str());
        return finish(1);
    }

    // A window on a held folder only tells the player so: it neither loads nor saves there.
    if (folderHeld) {
        Prefs::OpenInMemory();
        databaseError = *folderHeld;
    } else {
        SaveGameController::InstallLifecycleSaves();
    }
    if (const int h = LockedHero(o.battle); h >= 0)
        return finish(UsageError(cl, "--team: hero " + std::to_string(h) + " (" +
                                         GameManager::nameHr[static_cast<size_t>(h)] +
                                         ") is locked in this save; a team may name only owned heroes"));
    // After the saved progress is loaded, so the command line's battle set-up wins.
    BattleModule::Apply(o.battle);
    // A play script drives the map itself; --autoplay then only fights the battles.
    MapModule::SetAutoplay(o.battle.autoplay && o.input.empty());
    bool battleEnded = false;
    // Removed when Run returns: the handler holds a reference into this frame.
    struct EndListener {
        int id;
        ~EndListener() { BattleEvents::Remove(id); }
    } const endListener{BattleEvents::OnBattleEnd([&battleEnded](BattleReport::Outcome) { battleEnded = true; })};
    if (!o.login.empty()) ScriptedLogin::Install(o.login);

    std::string missingScene;
    SceneManager::SetMissingSceneHandler([&o, &missingScene](const std::string& name) {
        // A headless run cannot go on without the scene it was sent to.
        if (!o.headless) return;
        missingScene = name;
        Engine::RequestQuit();
    });

    std::string first = o.scene.empty() ? "Menu" : o.scene;
    if (o.gallery) first = Gallery::kSceneName;
    if (!o.viewSkeleton.empty()) first = SkeletonViewer::kSceneName;
    StartupClock::Mark("progress");
    SceneManager::LoadSceneImmediate(first);
    // After the first scene: a scene load clears objects that are not yet kept across scenes.
    ServiceObjects::Create();
    StartupClock::Mark("scene");
    if (Prefs::IsReadOnly() && !folderHeld)
        DialogManager::instance().ShowMessageDialog(SaveGameController::kMsgCannotSave);
    Prefs::SetWriteFailureListener(
        [] { DialogManager::instance().ShowMessageDialog(SaveGameController::kMsgSaveFailed); });

    // The window tells the player why it cannot go on, and closes with the message.
    Ref<GameObject> databaseDialog;
    if (!databaseError.empty()) {
        Log::Error("{}", databaseError);
        const std::string message = folderHeld ? kFolderHeldMessage : kNoDatabaseMessage;
        if (MessagePopup* popup = DialogManager::instance().ShowMessageDialog(message)) {
            DontDestroyOnLoad(&popup->gameObject());
            databaseDialog = &popup->gameObject();
        } else {
            Engine::RequestQuit();
        }
    }

    // "battle-end" waits for the result panel to finish opening, so reports and screenshots show
    // it complete.
    auto reached = [&battleEnded](const std::string& event) {
        if (event.rfind("scene:", 0) == 0) return SceneManager::GetActiveSceneName() == event.substr(6);
        return event == PlaySession::kBattleEnd && battleEnded && UiPanel::OpenPanelsSettled();
    };
    const double frameTime = o.headless ? o.dt : 1.0 / 60.0;
    PlaySession session(o, std::move(script), frameTime, reached);

    const bool otherStop = o.frames >= 0 || o.seconds >= 0 || !o.until.empty();
    RunConfig rc;
    rc.headless = o.headless;
    rc.frameTime = frameTime;
    rc.maxFrames = o.frames;
    rc.maxSeconds = o.seconds;
    if (o.headless) {
        // A headless run must end by itself, whatever it waits for.
        rc.maxSeconds = o.seconds >= 0 ? std::min(o.seconds, o.maxSeconds) : o.maxSeconds;
        if (!otherStop && !session.HasScript())
            Log::Info("headless run without --frames/--seconds/--until: stopping after {} s of game frames",
                      o.maxSeconds);
    }
    const bool hadDatabaseDialog = static_cast<bool>(databaseDialog);
    rc.stopWhen = [&] {
        if (!o.until.empty() && reached(o.until)) return true;
        if (session.Failed()) return true;
        if (session.ScriptFinished() && o.headless && !otherStop) return true;
        return hadDatabaseDialog && !databaseDialog;
    };
    bool inBattle = false;
    rc.beforeFrame = [&session, &battleEnded, &inBattle] {
        // A new battle starts a new wait for "battle-end": a script with two battles waits for each.
        const bool battle = SceneManager::GetActiveSceneName() == "GamePlay";
        if (battle && !inBattle) battleEnded = false;
        inBattle = battle;
        session.BeforeFrame();
    };
    // The report, screenshot and exit status come after the last frame, wherever the loop runs.
    return Runner::RunThen(rc, [&](uint64_t frames) {
        const double ran = static_cast<double>(frames) * frameTime;

        int status = 0;
        if (const int sig = Runner::StopSignal()) status = 128 + sig;
        if (!o.report.empty() && !WriteReport(o.report)) {
            std::fprintf(stderr, "%s: cannot write the report %s\n", kProgram, o.report.c_str());
            if (status == 0) status = 1;
        }
        if (!o.screenshot.empty() && !RenderModule::ScreenshotOk() && status == 0) status = 1;
        if (!session.WriteRecording(frames) && status == 0) status = 1;
        if (status == 0) {
            if (session.Failed()) {
                std::fprintf(stderr, "%s\n", session.Error().c_str());
                status = 1;
            } else if (!missingScene.empty()) {
                std::fprintf(stderr,
                             "%s: the game went to the scene \"%s\", which this build does not have; the run "
                             "stopped\n",
                             kProgram, missingScene.c_str());
                status = 1;
            } else if (o.headless && !o.until.empty() && !reached(o.until)) {
                std::fprintf(stderr, "%s: the run stopped after %g s of frames without reaching --until %s%s\n",
                             kProgram, ran, o.until.c_str(), OpenPanelsText().c_str());
                status = 1;
            } else if (o.headless && !otherStop && session.HasScript() && !session.ScriptFinished()) {
                std::fprintf(
                    stderr, "input: %s: the script had not ended when the run stopped after %g s of frames\n",
                    o.input.c_str(), ran);
                status = 1;
            } else if (hadDatabaseDialog) {
                if (folderHeld) std::fprintf(stderr, "%s: %s\n", kProgram, folderHeld->c_str());
                status = 1;
            }
        }
        if (Prefs::IsReadOnly() && !folderHeld) {
            std::fprintf(stderr, "%s: the data folder %s cannot be written; progress was not saved\n",
                         kProgram, Paths::DataDir().c_str());
            if (o.headless && status == 0) status = 1;
        }
        return finish(status);
    });
}

}  // namespace GameProgram
