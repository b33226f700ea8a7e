// Every screen a player can reach, opened headless the way the game opens it: the menu and its
// login dialog, the loading scenes, the world map and each of its panels (fresh and well into the
// game), a battle's HUD, pause, win and lose panels, and every region's battlefield. Fails naming
// every sprite key drawn that the atlas lacks (drawn as a magenta box) and every boxed text that
// still overflows its box.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/LoginDialog.h"
#include "app/Scenes.h"
#include "app/ServiceObjects.h"
#include "battle/UIGamePlayController.h"
#include "data/ReadDataController.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Services.h"
#include "engine/services/TestServices.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/UiPanel.h"
#include "meta/map/SelectMapController.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "support/SceneKit.h"

namespace {

using namespace testkit;

// Panels still being built: what they lack is printed, not failed on, until they land.
const std::set<std::string> kStillBuilding{"SelectMap/4", "SelectMap/5", "SelectMap/6", "SelectMap/GetItem",
                                           "SelectMap/SignIn"};

class ScreenSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Shutdown();
        Resources::ClearForTests();
        SceneManager::ResetForTests();
        Input::Reset();
        Settings::Clear();
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Random::InitState(7);
        Time::timeScale = 1;
        services_ = TestServices::Install();
        dir_ = testkit::ScratchForThisTest("test_app_scratch");
        testkit::UseDataFolder(dir_);
        ASSERT_TRUE(RenderModule::Install(true));
        AudioModule::Install(true);
        PhysicsModule::Install();
        Scenes::RegisterAll();
    }
    void TearDown() override {
        Engine::Shutdown();
        Resources::ClearForTests();
        SceneManager::ResetForTests();
        Input::Reset();
        Settings::Clear();
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Services::Reset();
        Time::timeScale = 1;
        Prefs::Close();
    }

    /// Notes what the last frame drew wrong, under `screen`.
    void Look(const std::string& screen) {
        seen_.insert(screen);
        for (const DrawRecord& d : NullRenderer::Last())
            if (d.kind == DrawKind::Missing) missing_[d.key].insert(screen);
        for (const auto& obj : Engine::Objects()) {
            if (obj->isDestroying() || !obj->activeInHierarchy()) continue;
            for (const TextMesh* t : obj->GetComponents<TextMesh>()) {
                if (!t->enabled() || t->text.empty() || (t->box.x <= 0 && t->box.y <= 0)) continue;
                const Vec2 size = t->LocalSize();
                constexpr float kSlack = 0.01f;
                if ((t->box.x > 0 && size.x > t->box.x + kSlack) ||
                    (t->box.y > 0 && size.y > t->box.y + kSlack))
                    overflow_["\"" + t->text + "\" (" + obj->name + ")"].insert(screen);
            }
        }
    }
    void Frames(int n, const std::string& screen) {
        for (int i = 0; i < n; ++i) {
            Engine::RunFrame(kFrame);
            Look(screen);
        }
    }
    void Seconds(double s, const std::string& screen) { Frames(static_cast<int>(s / kFrame + 0.5), screen); }
    /// Runs until `done` (at most `limit` seconds); false if it never came.
    bool Until(const std::function<bool()>& done, const std::string& screen, double limit = 15) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (done()) return true;
            Frames(1, screen);
        }
        return done();
    }
    /// Runs until the scene `name` is active, each frame noted under the scene it drew.
    bool UntilScene(const std::string& name) {
        for (int i = 0; i < static_cast<int>(15 / kFrame); ++i) {
            const std::string now = SceneManager::GetActiveSceneName();
            if (now == name) return true;
            Frames(1, now);
        }
        return false;
    }
    /// Lets every open panel finish scaling open, then looks a little longer.
    void Settle(const std::string& screen) {
        Frames(2, screen);
        Until([] { return UiPanel::OpenPanelsSettled(); }, screen, 5);
        Seconds(0.5, screen);
    }

    /// Opens the map's panel `name` ("SelectMap/" + name), looks at it open, and removes it.
    void Panel(SelectMapController& map, const std::string& name,
               const std::function<void(GameObject&)>& then = {}) {
        const std::string screen = "SelectMap/" + name;
        GameObject* panel = map.LoadResourceSelectMap(name);
        if (!panel) {
            ADD_FAILURE() << screen << " did not open";
            return;
        }
        Ref<GameObject> root(panel);
        Settle(screen);
        if (then && root) then(*root);
        if (root) Destroy(root.Get());
        Frames(1, screen);
    }
    /// The map's panels and the ones they open, for the save as it stands.
    void EveryPanel(const std::string& save) {
        SelectMapController* map = SelectMapController::Current();
        ASSERT_NE(map, nullptr);
        Settle("SelectMap (" + save + ")");
        for (const char* id : {"0", "1", "2", "3", "4", "5", "6", "Dragon", "MonthCard", "SystemGift",
                               "packLunara", "packMiss", "GetItem", "SignIn"})
            if (Resources::Exists(std::string("SelectMap/") + id)) Panel(*map, id);
        for (int page : {0, 1}) {
            map->OnclickAdd(page);
            Settle("SelectMap/Shop page " + std::to_string(page));
            if (GameObject* shop = Named("Shop")) Destroy(shop);
            Frames(1, "SelectMap");
        }
        // A hero's detail and skill panels, for an owned and a locked hero.
        for (const char* hero : {"Hero0", "Hero5"})
            Panel(*map, "0", [&](GameObject&) {
                if (!Tap(hero)) return ADD_FAILURE() << "no " << hero << " in the roster", void();
                Settle(std::string("SelectMap/InfoHeroes ") + hero);
                if (Tap("btnSkill")) Settle(std::string("SelectMap/UpgradeSkill ") + hero);
            });
        map->OnclickStage(GameManager::key_stage);
        Settle("SelectMap/systemBattle");
    }

    /// The failure text: what lacks art or room, and where it was seen.
    std::string Report(bool building) const {
        auto where = [](const std::set<std::string>& screens) {
            std::string s;
            for (const std::string& w : screens) s += (s.empty() ? "" : ", ") + w;
            return s;
        };
        // Seen only on screens still being built.
        auto ofBuilding = [](const std::set<std::string>& screens) {
            for (const std::string& w : screens) {
                bool inOne = false;
                for (const std::string& b : kStillBuilding) inOne = inOne || w.rfind(b, 0) == 0;
                if (!inOne) return false;
            }
            return true;
        };
        std::ostringstream out;
        for (const auto& [key, screens] : missing_)
            if (ofBuilding(screens) == building)
                out << "sprite \"" << key << "\" is not in the atlas: " << where(screens) << "\n";
        for (const auto& [text, screens] : overflow_)
            if (ofBuilding(screens) == building)
                out << "text " << text << " overflows its box: " << where(screens) << "\n";
        return out.str();
    }

    TestServices services_;
    std::filesystem::path dir_;
    std::map<std::string, std::set<std::string>> missing_, overflow_;
    std::set<std::string> seen_;
};

TEST_F(ScreenSmokeTest, EveryScreenHasItsArtAndRoomForItsTexts) {
    // Menu, login dialog, the guest login, the loading scene and the map.
    SceneManager::LoadSceneImmediate("Menu");
    ServiceObjects::Create();
    Seconds(2, "Menu");
    auto* dialog = Find<LoginDialog>();
    ASSERT_NE(dialog, nullptr) << "a first start shows the login dialog";
    dialog->LoginWithGuest();
    ASSERT_TRUE(UntilScene("SelectMap"));
    EveryPanel("a new player");

    // Into a battle through the team panel: the loading scene, the HUD, the pause panel.
    ASSERT_TRUE(Tap("Card0"));
    Frames(1, "SelectMap/systemBattle");
    ASSERT_TRUE(Tap("btnStart"));
    ASSERT_TRUE(UntilScene("GamePlay"));
    Seconds(4, "GamePlay");
    auto* hud = Find<UIGamePlayController>();
    ASSERT_NE(hud, nullptr);
    hud->OnclickPause();
    Settle("UIGamePlay/systemPause");
    ASSERT_NE(Named("systemPause"), nullptr);
    ASSERT_TRUE(Tap("btnContinue"));
    Seconds(1, "GamePlay");
    hud->WinStage();
    Seconds(4, "UIGamePlay/systemWin");
    Settle("UIGamePlay/systemWin");
    ASSERT_NE(Named("systemWin"), nullptr);
    ASSERT_TRUE(Tap("btnHome"));
    ASSERT_TRUE(UntilScene("SelectMap"));

    // The same panels well into the game, and a lost battle.
    GameManager::key_stage = 40;
    GameManager::totalStars = 100;
    GameManager::totalCoin = 2000000;
    GameManager::totalDiamond = 50000;
    for (int h = 0; h < GameManager::kHeroCount; ++h) {
        GameManager::levelHero[static_cast<size_t>(h)] = 30 + h;
        GameManager::levelStarHero[static_cast<size_t>(h)] = 1 + h % 5;
    }
    SceneManager::LoadScene("SelectMap");
    Frames(2, "SelectMap");
    EveryPanel("stage 41, every hero");
    ASSERT_TRUE(Tap("btnStart"));
    ASSERT_TRUE(UntilScene("GamePlay"));
    Seconds(4, "GamePlay (stage 41)");
    Tap("btnAttack");  // the start panel of later stages
    Seconds(1, "GamePlay (stage 41)");
    hud = Find<UIGamePlayController>();
    ASSERT_NE(hud, nullptr);
    hud->Lose();
    Seconds(4, "UIGamePlay/systemLose");
    Settle("UIGamePlay/systemLose");
    EXPECT_NE(Named("systemLose"), nullptr);

    // The other regions' battlefields, the goblin mine and a Dragon island step.
    struct Field {
        int stage;
        bool dragon;
        const char* screen;
    };
    for (const Field f : {Field{30, false, "GamePlay (forest)"}, Field{50, false, "GamePlay (snow)"},
                          Field{75, false, "GamePlay (desert)"}, Field{100, false, "GamePlay (volcano)"},
                          Field{GameManager::kGoblinMineStage, false, "GamePlay (goblin mine)"},
                          Field{5, true, "GamePlay (Dragon island)"}}) {
        GameManager::stage = f.stage;
        GameManager::isDragon = f.dragon;
        SceneManager::LoadScene("LoadingGamePlay");
        Frames(1, f.screen);
        ASSERT_TRUE(UntilScene("GamePlay")) << f.screen;
        Seconds(3, f.screen);
    }

    for (const char* screen :
         {"Menu", "LoadingSelectMap", "SelectMap", "SelectMap/3", "SelectMap/InfoHeroes Hero0",
          "LoadingGamePlay", "GamePlay", "UIGamePlay/systemWin", "UIGamePlay/systemLose"})
        EXPECT_TRUE(seen_.count(screen)) << screen << " was never drawn";
    const std::string building = Report(true);
    if (!building.empty()) std::cout << "[ screens still being built ]\n" << building;
    EXPECT_EQ(Report(false), "");
}

}  // namespace
