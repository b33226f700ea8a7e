/*
 * Drives the menu scene inside the test process, stepping the engine by hand so that times can be
 * counted in frames. Game state sits in static classes, so the fixture resets it and opens an
 * empty preferences folder before a test. A test then sets its login or sound state, loads the
 * scene, runs one frame so that its objects start, and inspects the menu's controller. The upload
 * test works without the fixture: it runs a real save server on a second thread and checks which
 * scene load sends the progress.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/MenuController.h"
#include "app/Scenes.h"
#include "app/scenes/MenuScene.h"
#include "core/SaveServer.h"
#include "core/SaveStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/LoginState.h"
#include "services/AudioController.h"
#include "state/SaveGameController.h"

namespace {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // The process id keeps test programs running at the same time out of each other's folder,
        // and the removal below clears what an interrupted run left behind.
        dir_ = std::filesystem::path(testing::TempDir()) / ("oak-menu-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Prefs::Open(dir_.string());
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        LoginState::myFile.clear();
        MenuScene::Register();
    }
    void TearDown() override {
        Engine::Reset();
        // The preferences close before their folder is deleted, so no open store is left behind on
        // removed files.
        Prefs::Close();
        std::filesystem::remove_all(dir_);
    }
    // Game time moves only by these fixed steps, whatever the wall clock does: 30 frames are 0.5
    // s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(1.0 / 60.0);
    }
    // Returns the first controller found, or null when no menu is loaded. Ask again after each
    // scene load, since the pointer belongs to an object of the scene that was current.
    static MenuController* Menu() {
        for (const auto& o : Engine::Objects())
            if (auto* m = o->GetComponent<MenuController>()) return m;
        return nullptr;
    }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(MenuTest, FirstStartFillsTheListsOnce) {
    SceneManager::LoadSceneImmediate("Menu");
    Frames(1);
    EXPECT_EQ(GameManager::countStart, 1);
    ASSERT_EQ(DataController::HeroesBag.size(), 11u);
    // The last entry is checked along with the size, so the fill must run up to index 10 with the
    // index as its first field and -1 in the others.
    EXPECT_EQ(DataController::HeroesBag[10], HeroesBag::Create(10, -1, -1, -1, -1, -1, -1));
    ASSERT_EQ(DataController::Items.size(), 35u);
    EXPECT_EQ(DataController::Items[34], ItemController::Create(34, 34, 1, 0));

    // Three is unlike the 35 entries of a first fill, so a second fill would show in the size. The
    // start counter stays at 1 between the two loads, which makes the next one a later start.
    DataController::Items.resize(3);  // as a save loaded at a later start would have it
    SceneManager::LoadSceneImmediate("Menu");
    Frames(1);
    EXPECT_EQ(DataController::Items.size(), 3u) << "a later start keeps the loaded lists";
}

TEST_F(MenuTest, LoginDialogAndButtonFollowTheLoginKind) {
    struct Case {
        int login;
        bool dialog, button;
    };
    for (Case c : {Case{0, true, true}, Case{3, false, true}, Case{1, false, false}, Case{2, false, false}}) {
        // The login kind and user id are set before the load so that the menu starts with them. Of
        // the four kinds, 0 shows dialog and button, 3 the button alone, and 1 and 2 neither.
        Prefs::SetInt("login", c.login);
        LoginState::myFile = c.login == 1 || c.login == 2 ? "u1" : "";  // a login has its user id
        SceneManager::LoadSceneImmediate("Menu");
        Frames(1);
        MenuController* m = Menu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->loginDialog->activeSelf(), c.dialog) << "login " << c.login;
        EXPECT_EQ(m->btnLogin->activeSelf(), c.button) << "login " << c.login;
    }
}

TEST_F(MenuTest, PromptBlinksHalfASecondShownAndAFifthHidden) {
    SceneManager::LoadSceneImmediate("Menu");
    Frames(1);
    SpriteRenderer* prompt = Menu()->taptostart.Get();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->color.a, 1.0f);
    // The first frame is the start step. After 29 more, 29/60 = 0.483 s have passed and the prompt
    // still shows; the 30th makes 0.5 s and hides it. Eleven more are 0.183 s, still hidden, and
    // the twelfth completes 0.2 s.
    Frames(29);  // 0.5 s after the start step
    EXPECT_EQ(prompt->color.a, 1.0f);
    Frames(1);
    EXPECT_EQ(prompt->color.a, 0.0f);
    Frames(11);
    EXPECT_EQ(prompt->color.a, 0.0f);
    Frames(1);
    EXPECT_EQ(prompt->color.a, 1.0f) << "shown again 0.2 s later";
}

TEST_F(MenuTest, MusicPlaysMutedWhenSoundIsOff) {
    GameManager::key_sound = 0;
    // Emptied before the load, so the last entry can only come from this menu. With sound off the
    // clip is still played and recorded, with its muted flag set.
    Audio::ClearRecord();
    SceneManager::LoadSceneImmediate("Menu");
    Frames(1);
    ASSERT_FALSE(Audio::Record().empty());
    EXPECT_EQ(Audio::Record().back().clip, "MusicMenu");
    EXPECT_TRUE(Audio::Record().back().muted);
}

TEST_F(MenuTest, TapToStartClicksThenLoadsTheMapLoaderAfterAFifthOfASecond) {
    Paths::SetAssetDir(OAK_ASSET_DIR);  // the click's length comes from the package
    // An empty scene under the loader's name lets the load succeed without building the real
    // screen.
    SceneManager::Register("LoadingSelectMap", [] {});
    GameObject::Create("Sound")->AddComponent<AudioController>();
    SceneManager::LoadSceneImmediate("Menu");
    Frames(1);
    // Clears the menu's own music from the record, so that the entry checked below comes from the
    // tap.
    Audio::ClearRecord();
    Menu()->OnclickStart();
    ASSERT_FALSE(Audio::Record().empty());
    EXPECT_EQ(Audio::Record().back().clip, "ButtonAll");
    // Eleven frames are 0.183 s, short of the delay; two more make 0.217 s, one frame beyond the
    // 0.2 s mark.
    Frames(11);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LoadingSelectMap");
}

TEST_F(MenuTest, LoginButtonOpensTheDialog) {
    Prefs::SetInt("login", 3);
    SceneManager::LoadSceneImmediate("Menu");
    Frames(1);
    // Kind 3 starts with the dialog closed; without this check the test could pass on a dialog
    // that was open all along.
    ASSERT_FALSE(Menu()->loginDialog->activeSelf());
    Menu()->OpenDialogLogin();
    EXPECT_TRUE(Menu()->loginDialog->activeSelf());
}

TEST(Upload, HappensWhenTheBattleSceneLoadsWhileLoggedIn) {
    Engine::Reset();
    const auto dir = std::filesystem::path(testing::TempDir()) / ("oak-upload-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    auto store = oak_server::SaveStore::Open((dir / "saves.sqlite").string(), error);
    ASSERT_TRUE(store) << error;
    int requests = 0;
    oak_server::SaveServer server(*store, [&](std::string_view) { ++requests; });
    // Port 0 lets the system pick a free port, read back through Port() below. Bind returns an
    // error text, empty on success, and runs before the thread starts so that the port is known.
    ASSERT_EQ(server.Bind({"127.0.0.1", 0, "", ""}), "");
    std::thread thread([&] { server.Run(); });

    Prefs::Open(dir.string());
    Settings::SetString("saveServer.baseUrl", "http://127.0.0.1:" + std::to_string(server.Port()));
    SceneManager::SetSceneList(std::vector<std::string>(Scenes::kSceneList.begin(), Scenes::kSceneList.end()));
    // Scenes with empty builders keep the list's names and positions but create no objects, so an
    // upload can only come from the installed save hooks.
    for (const char* name : Scenes::kSceneList) SceneManager::Register(name, [] {});
    SaveGameController::InstallLifecycleSaves();
    Http::InstallSystem();
    // The sleep gives the HTTP request and the server thread real time to work while game time
    // advances by frames: 100 frames take at least 500 ms of wall time.
    auto pump = [](int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };

    LoginState::myFile = "u1";
    GameManager::totalCoin = 1234;
    SceneManager::LoadScene("SelectMap");
    pump(40);
    EXPECT_EQ(requests, 0) << "logging in uploads nothing by itself; only position 4 does";
    SceneManager::LoadScene("GamePlay");
    pump(100);
    EXPECT_EQ(requests, 1);
    auto stored = store->Get("u1");
    ASSERT_EQ(stored.status, oak_server::LookupResult::Status::Found);
    EXPECT_NE(stored.dataJson.find("\"totalCoin\":1234"), std::string::npos);

    LoginState::myFile.clear();  // a guest never uploads
    // Loads the same scene that uploaded before, now without a user id; the count must stay at 1.
    SceneManager::LoadScene("GamePlay");
    pump(40);
    EXPECT_EQ(requests, 1);

    // Stop makes Run return so that the join can finish, and both must happen before the server
    // and its store go out of scope.
    server.Stop();
    thread.join();
    Engine::Shutdown();  // drops the systems this test installed
    Prefs::Close();
    Settings::Clear();
    std::filesystem::remove_all(dir);
}
