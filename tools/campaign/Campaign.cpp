#include "Campaign.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "app/Scenes.h"
#include "app/ScriptedLogin.h"
#include "app/ServiceObjects.h"
#include "battle/BattleModule.h"
#include "data/ReadDataController.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderModule.h"
#include "engine/time/Random.h"
#include "engine/ui/UiPanel.h"
#include "heroes/HeroRules.h"
#include "meta/castle/CastleRules.h"
#include "meta/map/MapModule.h"
#include "meta/map/MapRules.h"
#include "meta/map/SelectMapController.h"
#include "meta/mission/MissionRules.h"
#include "meta/signin/SignInRules.h"
#include "services/ServiceSetup.h"
#include "services/TimeApi.h"
#include "services/store/MonthCardRules.h"
#include "services/store/StoreDate.h"
#include "state/GameManager.h"
#include "state/Progress.h"
#include "state/SaveGameController.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMapScene = "SelectMap";
/// The simulated calendar starts here (any fixed date: the run must not depend on the machine).
constexpr int kStartYear = 2027;
/// Game seconds a battle may take, and a trip between scenes, before the run is called stuck.
constexpr double kBattleCap = 1200;
constexpr double kTripCap = 120;
/// Game seconds on the map before the player acts: the daily refresh's routine polls its
/// query every 0.1 s and the panels it opens settle.
constexpr double kMapSettle = 0.5;
/// The first stage (shown number) whose battle draws a totem.
constexpr int kFirstTotemStage = 8;

// "YYYY-MM-DDT09:00:00" for day 1, 2, … of the simulated calendar.
std::string DateOfDay(int day) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = kStartYear, month = 0, d = day;
    while (true) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int len = kDays[month] + (month == 1 && leap ? 1 : 0);
        if (d <= len) break;
        d -= len;
        if (++month == 12) month = 0, ++year;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT09:00:00", year, month + 1, d);
    return text;
}

class Simulator {
public:
    explicit Simulator(const CampaignOptions& o) : o_(o), terminal_(isatty(STDERR_FILENO) == 1) {}

    CampaignResult Run() {
        const auto start = std::chrono::steady_clock::now();
        if (Setup()) Play();
        result_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result_.stagesPassed = GameManager::key_stage;
        result_.dragonStep = GameManager::key_stageDragon;
        result_.tutorial = GameManager::Tutorial;
        result_.days = day_;
        if (o_.progress && terminal_) std::fputc('\n', stderr);
        return std::move(result_);
    }

private:
    bool Fail(const std::string& why) {
        result_.error = why;
        return false;
    }

    bool Setup() {
        if (!o_.policyFile.empty() && !Spender::LoadPolicy(o_.policyFile, policy_, result_.error))
            return false;
        const fs::path data = fs::path(o_.outDir) / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data, ec);
        if (ec) return Fail("cannot make the data folder " + data.string() + ": " + ec.message());
        Paths::SetDataDir(data.string());
        Paths::SetAssetDir(o_.assets.empty() ? std::string(OAK_ASSET_DIR) : o_.assets);
        Settings::Clear();
        Settings::SetString("device.now", DateOfDay(day_));
        Random::InitState(static_cast<uint64_t>(o_.seed));

        RenderModule::Install(true);
        AudioModule::Install(true);
        PhysicsModule::Install();
        ServiceSetup::InstallDesktop(false);
        if (!ReadDataController::Service().IsOpen())
            return Fail("the game database in " + Paths::AssetDir() + " cannot be opened");
        SaveGameController::InstallLifecycleSaves();
        Scenes::RegisterAll();
        BattleModule::Apply({.autoplay = true});
        // The first-steps tutorial is walked by the game's own autoplay, which taps the hand.
        MapModule::SetAutoplay(true);
        BattleEvents::OnBattleEnd([this](BattleReport::Outcome) { battleEnded_ = true; });

        // A fresh install: the menu's first-run set-up and a guest login lead to the map.
        ScriptedLogin::Install("guest");
        SceneManager::LoadSceneImmediate("Menu");
        ServiceObjects::Create();
        if (!RunUntil([] { return SceneManager::GetActiveSceneName() == kMapScene; }, kTripCap))
            return Fail("the menu never led to the world map");
        Settle();
        return Tutorial();
    }

    // Follows the tutorial's hand (the map's autoplay taps it) until the tutorial is over,
    // recording its battles; then takes over from a fresh visit of the map.
    bool Tutorial() {
        static constexpr int kTutorialOver = 10;
        static constexpr int kMostBattles = 6;
        for (int battles = 0; GameManager::Tutorial < kTutorialOver; ++battles) {
            const bool moved = RunUntil(
                [] {
                    const std::string& scene = SceneManager::GetActiveSceneName();
                    return scene == "LoadingGamePlay" ||
                           (GameManager::Tutorial >= kTutorialOver && scene == kMapScene);
                },
                kTripCap);
            if (!moved || battles >= kMostBattles)
                return Fail("the tutorial stalled at step " + std::to_string(GameManager::Tutorial));
            if (GameManager::Tutorial >= kTutorialOver) break;
            const int stage = GameManager::stage;
            if (static_cast<int>(result_.triesPerStage.size()) <= stage)
                result_.triesPerStage.resize(stage + 1, 0);
            BattleRow row = BeginRow("stage", stage + 1, ++result_.triesPerStage[stage]);
            if (!FinishBattle(row)) return false;
        }
        MapModule::SetAutoplay(false);
        SceneManager::LoadScene("LoadingSelectMap");
        if (!RunUntil([] { return SceneManager::GetActiveSceneName() == kMapScene; }, kTripCap))
            return Fail("the map did not come back after the tutorial");
        Settle();
        return true;
    }

    bool RunUntil(const std::function<bool()>& done, double capSeconds) {
        const int frames = static_cast<int>(capSeconds / o_.dt);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Engine::RunFrame(o_.dt, false);
        }
        return done();
    }
    void Settle() {
        const int frames = static_cast<int>(kMapSettle / o_.dt + 0.5);
        for (int i = 0; i < frames; ++i) Engine::RunFrame(o_.dt, false);
    }

    void Play() {
        while (result_.error.empty()) {
            DailyChores();
            if (!result_.error.empty()) break;
            Spender::SpendAll(policy_, result_.spent);
            Spender::PickTeam();
            // The team may have changed: its new members get their equipment too.
            Spender::SpendAll(policy_, result_.spent);
            if (const std::string broken = Spender::CheckState(); !broken.empty()) {
                Fail("after spending: " + broken);
                break;
            }
            if (DragonToday()) {
                PlayDragon();
            } else if (GameManager::key_stage < o_.stopStage) {
                PlayStage();
            } else if (o_.stopStage >= GameManager::kNormalStages && GameManager::key_stageDragon < 100 &&
                       result_.dragonDaysUsed < o_.dragonDays) {
                PlayDragon();
            } else {
                break;
            }
        }
    }

    // While stages are left, one Dragon step a day once the island is open (the policy's
    // dragonPerDay); a lost step waits for the next day.
    bool DragonToday() {
        if (GameManager::key_stage >= o_.stopStage || GameManager::key_stageDragon >= 100) return false;
        if (GameManager::key_stage < SelectMapController::kDragonIslandFrom) return false;
        if (dragonDay_ != day_) dragonDay_ = day_, dragonToday_ = 0;
        if (dragonToday_ >= policy_.dragonPerDay) return false;
        ++dragonToday_;
        return true;
    }

    // On the map before each battle: claim the missions reached, the sign-in day and a bought
    // month card's diamonds; once a day the goblin mine (from stage 10 on, once the daily
    // refresh has run).
    void DailyChores() {
        const DateTimeValue today = StoreDate::Today();
        for (int card = 0; card < MonthCardRules::kCards; ++card)
            if (MonthCardRules::LookOf(Progress::Live(), card, today) == MonthCardRules::Look::Receive)
                MonthCardRules::Claim(Progress::Live(), card, today);
        for (int k = 0; k < MissionRules::kKinds; ++k)
            while (auto claimed = MissionRules::Claim(Progress::Live(), ReadDataController::Service(), k)) {
                ++result_.missionClaims;
                if (claimed->amount <= 0) break;
            }
        if (const int d = SignInRules::CurrentDay(Progress::Live());
            d >= 0 && SignInRules::Claim(Progress::Live(), d))
            ++result_.signIns;
        if (mineDay_ == day_ || GameManager::Tutorial <= 5) return;
        if (GameManager::key_stage < SelectMapController::kGoblinMineFrom) return;
        if (GameManager::_saveDay == 0) return;  // no refresh yet: the mine's counter is not today's
        mineDay_ = day_;
        ++result_.mineOpenDays;
        if (MapRules::PressGoblinMine(Progress::Live()) != MapRules::MineEntry::Enter) return;
        GameManager::stage = GameManager::kGoblinMineStage;
        ++result_.mineDays;
        Battle("mine", 0, 1);
    }

    void PlayStage() {
        const int stage = GameManager::key_stage;
        if (static_cast<int>(result_.triesPerStage.size()) <= stage)
            result_.triesPerStage.resize(stage + 1, 0);
        const int attempt = ++result_.triesPerStage[stage];
        if (attempt > o_.maxTries) {
            --result_.triesPerStage[stage];
            Fail("stage " + std::to_string(stage + 1) + " was lost " + std::to_string(o_.maxTries) +
                 " times");
            return;
        }
        GameManager::isDragon = false;
        GameManager::stage = stage;
        Battle("stage", stage + 1, attempt);
    }

    void PlayDragon() {
        const int step = GameManager::key_stageDragon;
        dragonTries_ = step == dragonStep_ ? dragonTries_ + 1 : 1;
        dragonStep_ = step;
        if (dragonTries_ > o_.maxTries) {
            Fail("Dragon step " + std::to_string(step + 1) + " was lost " + std::to_string(o_.maxTries) +
                 " times");
            return;
        }
        GameManager::isDragon = true;
        GameManager::stage = step;
        Battle("dragon", step + 1, dragonTries_);
    }

    // One battle from the map and back: the loading scene, the battle under autoplay, its result
    // panel and the trip home. True when it was won.
    bool Battle(const char* kind, int id, int attempt) {
        BattleRow row = BeginRow(kind, id, attempt);
        SceneManager::LoadScene("LoadingGamePlay");
        return FinishBattle(row);
    }

    BattleRow BeginRow(const char* kind, int id, int attempt) {
        BattleRow row;
        row.battle = static_cast<int>(result_.rows.size()) + 1;
        row.day = day_;
        row.kind = kind;
        row.id = id;
        row.attempt = attempt;
        row.coinsBefore = GameManager::totalCoin;
        row.diamondsBefore = GameManager::totalDiamond;
        row.castle = GameManager::levelCastle;
        row.team = Spender::TeamText();
        battleEnded_ = false;
        return row;
    }

    // The battle under way (its loading scene asked for): fought to its end, its result panel
    // and the trip home. True when it was won.
    bool FinishBattle(BattleRow& row) {
        const std::string kind = row.kind;
        const int id = row.id;
        int totem = GameManager::kNoTotem;
        const bool ended = RunUntil(
            [&] {
                if (SceneManager::GetActiveSceneName() == "GamePlay" &&
                    GameManager::idTotem != GameManager::kNoTotem)
                    totem = GameManager::idTotem;
                return battleEnded_ && UiPanel::OpenPanelsSettled();
            },
            kBattleCap);
        if (!ended) {
            Fail("a " + kind + " battle (" + std::to_string(id) + ") never ended");
            return false;
        }
        row.outcome = BattleReport::OutcomeName(BattleReport::outcome());
        row.stars = BattleReport::stars();
        row.gameSeconds = BattleReport::gameSeconds();
        if (BattleReport::castleMaxHP() > 0)
            row.castleLeft = static_cast<int>(
                100 * std::max(0.0f, BattleReport::castleHP()) / BattleReport::castleMaxHP() + 0.5f);
        // Only normal stages from the eighth on draw a totem; the field keeps the last draw otherwise.
        const bool draws = row.kind == "stage" && id >= kFirstTotemStage;
        row.totem = draws ? totem : GameManager::kNoTotem;
        // A day passes after every N battles; the map the battle returns to sees the new date.
        if (++battlesToday_ >= o_.battlesPerDay) NextDay();
        if (!RunUntil([] { return SceneManager::GetActiveSceneName() == kMapScene; }, kTripCap)) {
            Fail("the result panel never led back to the world map");
            return false;
        }
        Settle();
        row.coinsAfter = GameManager::totalCoin;
        row.diamondsAfter = GameManager::totalDiamond;
        row.starsBank = GameManager::totalStars;
        row.tutorial = GameManager::Tutorial;
        result_.rows.push_back(row);
        ShowProgress(row);
        return BattleReport::outcome() == BattleReport::Outcome::Won;
    }

    void NextDay() {
        battlesToday_ = 0;
        ++day_;
        if (GameManager::key_stage >= GameManager::kNormalStages) ++result_.dragonDaysUsed;
        Settings::SetString("device.now", DateOfDay(day_));
    }

    // One line rewritten in place on a terminal; one line per battle into a file or a pipe.
    void ShowProgress(const BattleRow& r) {
        if (!o_.progress) return;
        std::fprintf(stderr,
                     "%sday %3d  battle %4d  stage %3d/%lld  dragon %3d  %-6s %-4s  castle %3d%%  coins %9d  "
                     "diamonds %6d%s",
                     terminal_ ? "\r" : "", day_, r.battle, GameManager::key_stage,
                     static_cast<long long>(o_.stopStage), GameManager::key_stageDragon, r.kind.c_str(),
                     r.outcome.c_str(), r.castleLeft, GameManager::totalCoin, GameManager::totalDiamond,
                     terminal_ ? "   " : "\n");
    }

    const CampaignOptions& o_;
    const bool terminal_;
    SpendPolicy policy_;
    CampaignResult result_;
    bool battleEnded_ = false;
    int day_ = 1;
    int battlesToday_ = 0;
    int mineDay_ = 0;
    int dragonDay_ = 0, dragonToday_ = 0;
    int dragonStep_ = -1, dragonTries_ = 0;
};

}  // namespace

namespace Campaign {

CampaignResult Run(const CampaignOptions& options) {
    Simulator sim(options);
    return sim.Run();
}

}  // namespace Campaign
