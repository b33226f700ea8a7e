// Every screen of the list in Screens.h, opened headless from its prepared save by its play
// script. Fails naming every sprite key drawn that the atlas lacks (drawn as a magenta box),
// every boxed text that overflows its box, every notice whose plate covers a text of its panel,
// every stage icon under a fixed button of the map, and every button that reads "Max" and still
// takes taps. With OAK_SCREENS_DIR set it also writes each screen's last frame there as NAME.png
// and the list as index.txt (what `scripts/screens` makes its contact sheet from).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Screens.h"
#include "app/LoginDialog.h"
#include "app/Scenes.h"
#include "app/ServiceObjects.h"
#include "battle/UIGamePlayController.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"
#include "engine/input/PlayScript.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Services.h"
#include "engine/services/TestServices.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/UiJournal.h"
#include "engine/ui/UiPanel.h"
#include "meta/map/CameraSelectMapController.h"
#include "meta/map/SelectMapController.h"
#include "services/App.h"
#include "services/ButtonLook.h"
#include "services/InitController.h"
#include "services/NotificeController.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "support/SceneKit.h"

namespace {

using namespace testkit;
using screens::Save;
using screens::Screen;

constexpr int kToday = 152;  // 1 June 2026, the test device's day

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool IsUnder(const GameObject& obj, const GameObject& root) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

Rect SpriteRect(const GameObject& g) {
    const auto* sr = g.GetComponent<SpriteRenderer>();
    const Vec2 size = sr ? sr->WorldSize() : Vec2{0, 0};
    const Vec3 at = g.transform().position();
    return {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
}

/// Writes `save` as the saved progress, as the game would have left it.
void PrepareSave(Save save) {
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    GameManager::_saveDay = kToday;
    if (save == Save::FirstStart) return;
    GameManager::Tutorial = 11;
    Prefs::SetInt("login", LoginDialog::kGuest);  // as the login dialog stores a guest
    if (save == Save::Early) {
        GameManager::key_stage = 4;
        for (int s = 0; s < 4; ++s) GameManager::key_star[static_cast<size_t>(s)] = 3;
        GameManager::totalStars = 12;
        GameManager::totalCoin = 3200;
        GameManager::levelCastle = 8;
    } else {
        GameManager::key_stage = 40;
        for (int s = 0; s < 40; ++s) GameManager::key_star[static_cast<size_t>(s)] = 3;
        GameManager::totalStars = 100;
        GameManager::totalCoin = 2147483647;
        GameManager::totalDiamond = 50000;
        for (int h = 0; h < GameManager::kHeroCount; ++h) {
            GameManager::levelHero[static_cast<size_t>(h)] = 30 + h;
            GameManager::levelStarHero[static_cast<size_t>(h)] = 1 + h % 5;
            GameManager::soulStone[static_cast<size_t>(h)] = 3 * h;
        }
        GameManager::levelCastle = 35;
        GameManager::allHeroBattle = {0, 1, 2, 3};
        GameManager::stage = 40;
        // A worn item on the first hero and free ones for its other slots and for sacrifices.
        for (int h = 0; h < GameManager::kHeroCount; ++h)
            DataController::HeroesBag.push_back(HeroesBag::Create(h, h == 0 ? 1 : -1, -1, -1, -1, -1, -1));
        for (int t = 0; t < GameManager::kItemTypes; ++t)
            DataController::Items.push_back(ItemController::Create(t, t, 1, 0));
        DataController::ItemBags.push_back(ItemController::Create(1, 3, 4, 1));
        int id = 2;
        for (const int type : {12, 13, 20, 5, 6, 7, 8, 9, 28})
            DataController::ItemBags.push_back(ItemController::Create(id++, type, 1 + type % 4, 0));
        GameManager::countListItem = id;
    }
    if (save == Save::Maxed) {
        GameManager::levelHero[0] = 100;
        GameManager::levelStarHero[0] = 5;
        GameManager::levelSkilHero[0].x = 50;
        GameManager::levelCastle = 100;
        GameManager::key_stage = 119;
        GameManager::levelTalent[0] = 5;
        GameManager::levelTotem[0] = 5;
    }
    if (save == Save::NewDay) GameManager::_saveDay = kToday - 1;
    SaveGameController::SaveAllGame();
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
}

class ScreenSmokeTest : public ::testing::Test {
protected:
    void TearDown() override { Stop(); }

    void Stop() {
        Engine::Shutdown();
        Resources::ClearForTests();
        SceneManager::ResetForTests();
        Input::Reset();
        Settings::Clear();
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Services::Reset();
        UiJournal::Clear();
        App::ResetForTests();
        InitController::ResetForTests();
        Time::timeScale = 1;
        Prefs::Close();
    }

    /// A fresh world on the screen's own data folder, its save written and loaded.
    void Begin(const Screen& s) {
        Stop();
        Random::InitState(7);
        services_ = TestServices::Install();
        services_.device->now = {2026, 6, 1, 10, 0, 0};
        services_.video->loaded = true;  // the map's video gift is on offer
        const auto dir = std::filesystem::path(OAK_BUILD_DIR) / "test_app_scratch" / "screens" / s.name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        UseDataFolder(dir);
        SpriteAtlas::LoadMain(Paths::Asset("atlas/atlas.json"));  // whatever an earlier test loaded
        ASSERT_TRUE(RenderModule::Install(true));
        AudioModule::Install(true);
        PhysicsModule::Install();
        Scenes::RegisterAll();
        PrepareSave(s.save);
        SaveGameController::InstallLifecycleSaves();
        // A battle screen plays the next stage with the saved team, as --stage would.
        if (std::string(s.scene) == "LoadingGamePlay") GameManager::stage = GameManager::key_stage;
        SceneManager::LoadSceneImmediate(s.scene);
        ServiceObjects::Create();
    }

    /// Plays the screen's script, noting what every frame drew wrong; false (with a failure)
    /// when the script gives up.
    bool Play(const Screen& s) {
        PlayScriptFile script;
        std::string error;
        if (!PlayScript::Parse(s.script, script, error, {"battle-end"})) {
            ADD_FAILURE() << s.name << ": " << error;
            return false;
        }
        PlayScriptPlayer player(std::move(script), kFrame, [](const std::string& event) {
            const auto* hud = Find<UIGamePlayController>();
            return event == "battle-end" && hud && hud->Ended() && UiPanel::OpenPanelsSettled();
        });
        for (int i = 0; i < static_cast<int>(60 / kFrame) && !player.finished(); ++i) {
            player.BeforeFrame();
            if (player.failed()) break;
            Frame(s.name);
        }
        if (!player.finished()) {
            ADD_FAILURE() << s.name << ": " << (player.failed() ? player.error() : "the script did not end");
            return false;
        }
        if (s.then != screens::Then::Nothing) {
            auto* hud = Find<UIGamePlayController>();
            if (!hud) {
                ADD_FAILURE() << s.name << ": no battle to end";
                return false;
            }
            if (s.then == screens::Then::WinBattle) hud->WinStage();
            if (s.then == screens::Then::LoseBattle) hud->Lose();
            for (int i = 0; i < 240; ++i) Frame(s.name);
        }
        // Every open panel finished opening, and a moment more.
        for (int i = 0; i < 300 && !UiPanel::OpenPanelsSettled(); ++i) Frame(s.name);
        for (int i = 0; i < 10; ++i) Frame(s.name);
        return true;
    }

    void Frame(const std::string& screen) {
        Engine::RunFrame(kFrame);
        const std::string scene = SceneManager::GetActiveSceneName();
        framesInScene_ = scene == scene_ ? framesInScene_ + 1 : 0;
        scene_ = scene;
        Look(screen);
    }

    /// Notes what the last frame drew wrong, under `screen`.
    void Look(const std::string& screen) {
        for (const DrawRecord& d : NullRenderer::Last())
            if (d.kind == DrawKind::Missing) faults_["sprite \"" + d.key + "\" is not in the atlas"].insert(screen);
        for (const auto& obj : Engine::Objects()) {
            if (obj->isDestroying() || !obj->activeInHierarchy()) continue;
            for (const TextMesh* t : obj->GetComponents<TextMesh>()) {
                if (!t->enabled() || t->text.empty() || (t->box.x <= 0 && t->box.y <= 0)) continue;
                const Vec2 size = t->LocalSize();
                constexpr float kSlack = 0.01f;
                if ((t->box.x > 0 && size.x > t->box.x + kSlack) || (t->box.y > 0 && size.y > t->box.y + kSlack))
                    faults_["text \"" + t->text + "\" (" + obj->name + ") overflows its box"].insert(screen);
            }
            if (const auto* area = obj->GetComponent<ClickArea>(); area && area->Pickable())
                if (Transform* label = obj->transform().Find("Label"))
                    if (const auto* t = label->gameObject().GetComponent<TextMesh>();
                        t && label->gameObject().activeInHierarchy() && ButtonLook::ReadsMax(t->text))
                        faults_["button " + obj->name + " reads \"" + t->text + "\" and still takes taps"].insert(
                            screen);
        }
        LookAtNotice(screen);
        LookAtStages(screen);
    }

    /// A notice at rest must leave every text of its panel in sight.
    void LookAtNotice(const std::string& screen) {
        const NotificeController* n = NotificeController::Showing();
        if (!n || !n->over || !n->textmesh) return;
        if (n->textmesh->transform().localScale.x < 0.999f) return;  // still rising and growing
        const Vec3 at = n->transform().position();
        const Rect plate = NotificeController::PlateRect({at.x, at.y});
        for (const auto& obj : Engine::Objects()) {
            if (obj->isDestroying() || !obj->activeInHierarchy() || !IsUnder(*obj, *n->over)) continue;
            for (const TextMesh* t : obj->GetComponents<TextMesh>())
                if (t->enabled() && !t->text.empty() && Overlaps(plate, t->WorldRect()))
                    faults_["the notice \"" + n->textmesh->text + "\" covers \"" + t->text + "\" (" + obj->name +
                            ")"]
                        .insert(screen);
        }
    }

    /// No stage icon the map shows may sit under one of its fixed buttons (the bars and the rows
    /// of buttons that ride on the camera), wherever the map is dragged: from one end of the
    /// camera's run to the other a fixed button sweeps a whole band of the map.
    void LookAtStages(const std::string& screen) {
        SelectMapController* map = SelectMapController::Current();
        // The frame a scene loads in, its objects have not started (every stage still shows).
        if (!map || scene_ != "SelectMap" || framesInScene_ < 2) return;
        const GameObject* camera = Named("Main Camera");
        const Transform* hud = camera ? camera->transform().Find("Hud") : nullptr;
        if (!hud) return;
        const float camX = camera->transform().position().x;
        std::vector<std::pair<std::string, Rect>> fixed;
        std::vector<const GameObject*> icons;
        for (const auto& obj : Engine::Objects()) {
            if (obj->isDestroying() || !obj->activeInHierarchy() || !obj->GetComponent<ClickArea>() ||
                !obj->GetComponent<SpriteRenderer>())
                continue;
            if (IsUnder(*obj, hud->gameObject()))
                fixed.emplace_back(obj->name, SpriteRect(*obj));
            else if (obj->name.rfind("Stage", 0) == 0)
                icons.push_back(obj.get());
        }
        for (const GameObject* icon : icons) {
            const Rect r = SpriteRect(*icon);
            for (const auto& [name, f] : fixed) {
                const float left = f.x + CameraSelectMapController::kMinX - camX;
                const float right = f.x + f.width + CameraSelectMapController::kMaxX - camX;
                if (Overlaps(r, {left, f.y, right - left, f.height}))
                    faults_["stage icon " + icon->name + " passes under " + name].insert(screen);
            }
        }
    }

    TestServices services_;
    std::string scene_;
    int framesInScene_ = 0;
    std::map<std::string, std::set<std::string>> faults_;
};

TEST_F(ScreenSmokeTest, EveryScreenHasItsArtRoomForItsTextsAndNoCoveredFigure) {
    const char* out = std::getenv("OAK_SCREENS_DIR");
    std::ofstream index;
    if (out) {
        std::filesystem::create_directories(out);
        index.open(std::filesystem::path(out) / "index.txt");
    }
    for (const Screen& s : screens::kScreens) {
        Begin(s);
        if (::testing::Test::HasFatalFailure()) return;
        if (!Play(s)) continue;
        if (out) {
            const std::string png = (std::filesystem::path(out) / (std::string(s.name) + ".png")).string();
            EXPECT_TRUE(RenderModule::WriteScreenshot(png)) << png;
            index << s.name << "\t" << s.label << "\n";
        }
    }
    std::ostringstream report;
    for (const auto& [fault, where] : faults_) {
        report << fault << ":";
        for (const std::string& w : where) report << " " << w;
        report << "\n";
    }
    EXPECT_EQ(report.str(), "");
}

}  // namespace
