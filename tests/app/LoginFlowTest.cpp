// The login and cloud-save flow end to end: the real program, headless, against the real save
// server on a loopback port over HTTPS with a certificate made for the test; then the login
// attempt in process, against a loopback server whose answers each test decides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>

#include "ServerTestSupport.h"
#include "app/LoginDialog.h"
#include "app/MenuController.h"
#include "app/scenes/MenuScene.h"
#include "core/SaveServer.h"
#include "core/SaveStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/services/Services.h"
#include "engine/services/TestServices.h"
#include "state/CloudSave.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/LoginState.h"
#include "state/SaveGameController.h"
#include "state/UserSaveData.h"

namespace {

using server_test::TempDir;

// Fixture with the real save server on a thread of its own and the game as a child process. Tests
// prepare and inspect accounts directly through `store_`, behind the server's back. Each test gets
// a new fixture, so it starts with an empty store and no data folder.
class LoginFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The certificates come first because both sides need them: the server binds with the
        // certificate and key, and RunGame passes the CA file to the game in its settings.
        certs_ = server_test::MakeTestCertificates(dir_);
        ASSERT_TRUE(certs_.error.empty()) << certs_.error;
        std::string error;
        store_ = oak_server::SaveStore::Open(dir_.File("saves.sqlite"), error);
        ASSERT_TRUE(store_) << error;
        // Each line the server logs counts as one request. The count is atomic because the
        // server's side raises it while the test thread reads it.
        server_ = std::make_unique<oak_server::SaveServer>(*store_, [this](std::string_view line) {
            ++requests_;
            (void)line;
        });
        // Port 0 lets the system pick a free port. Binding happens before the thread starts, so
        // Port() is known when a test builds its URL. Bind returns its error as text, and empty
        // means success.
        ASSERT_EQ(server_->Bind({"127.0.0.1", 0, certs_.certFile, certs_.keyFile}), "");
        thread_ = std::thread([this] { server_->Run(); });
    }
    void TearDown() override {
        // Stop makes Run return, so it must come before the join. Both checks are needed because
        // TearDown also runs after a SetUp that failed halfway, when there may be no server or
        // thread yet.
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(server_->Port()); }

    // Runs the game headless until it reaches `untilScene` (or 20 s of frames) and returns its report;
    // with no scene, for the whole 20 s.
    nlohmann::json RunGame(const std::string& login, const std::string& baseUrl,
                           const std::string& untilScene = "SelectMap") {
        // Every run of one test uses the same data folder, so a second run continues the first
        // one's save unless the test deletes the folder.
        const std::string data = dir_.File("data");
        const std::string config = dir_.File("settings.json");
        std::ofstream(config)
            << nlohmann::json{{"saveServer", {{"baseUrl", baseUrl}, {"caFile", certs_.caFile}}}}.dump();
        const std::string report = dir_.File("report.json");
        // Without this, a run that wrote no report would be judged by the report of the run before
        // it.
        std::remove(report.c_str());
        const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --seconds 20 --assets " +
                                OAK_ASSET_DIR + " --data-dir " + data + " --config " + config + " --login " +
                                login + (untilScene.empty() ? "" : " --until scene:" + untilScene) + " --report " + report + " 2>" +
                                dir_.File("stderr.txt");
        // A run that doesn't reach the scene named by --until ends with status 1 and fails here.
        // That is why tests in which the login fails pass an empty scene and let the 20 seconds
        // run out.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::string Stderr() const {
        // Each RunGame overwrites this file, so the text is that of the latest run only.
        std::ifstream in(dir_.File("stderr.txt"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The order of these members matters. They are destroyed from last to first, so the server
    // goes before the store it refers to, and the scratch folder with the database file goes last.
    TempDir dir_;
    server_test::TestCertificates certs_;
    std::unique_ptr<oak_server::SaveStore> store_;
    std::unique_ptr<oak_server::SaveServer> server_;
    std::thread thread_;
    std::atomic<int> requests_{0};
};

}  // namespace

TEST_F(LoginFlowTest, NewFacebookUserIsCreatedFromTheDeviceProgress) {
    const auto report = RunGame("facebook:1000123", BaseUrl());
    ASSERT_FALSE(report.is_discarded()) << Stderr();
    const auto stored = store_->Get("1000123");
    // The record is read from the store itself, so this checks what the server kept and not what
    // the game believes it sent.
    ASSERT_EQ(stored.status, oak_server::LookupResult::Status::Found) << Stderr();
    const auto record = nlohmann::json::parse(stored.dataJson);
    // The data folder didn't exist before this run, so the record carries the values of a new
    // save.
    EXPECT_EQ(record["totalCoin"], 5000);
    EXPECT_EQ(record["Items"].size(), 35u) << "the first-run catalogue is part of the record";
    EXPECT_NE(Stderr().find("Tao user moi0"), std::string::npos);
    EXPECT_EQ(requests_, 2) << "one Get, one Create";
    EXPECT_EQ(report["scene"], "SelectMap") << "the login goes on to the world map";
}

TEST_F(LoginFlowTest, ExistingGoogleUserGetsTheServerProgress) {
    // A first device creates the record; the server's copy then moves on (9000 coins, items,
    // a hero, skill levels) and a fresh device logs in.
    RunGame("google:g42", BaseUrl());
    auto stored = store_->Get("g42");
    ASSERT_EQ(stored.status, oak_server::LookupResult::Status::Found) << Stderr();
    // The ordered type keeps the members in the order in which the game wrote them when the
    // changed record is dumped again.
    auto record = nlohmann::ordered_json::parse(stored.dataJson);
    record["totalCoin"] = 9000;
    record["levelHero"][2] = 17;
    record["levelSkilHero"][2] = {{"x", 3.0}, {"y", 2.0}, {"z", 1.0}, {"w", 1.0}};
    record["ItemBags"] =
        nlohmann::ordered_json::array({{{"ItemID", 0}, {"TypeOfItem", 4}, {"LevelItem", 2}, {"isUse", 0}},
                                       {{"ItemID", 1}, {"TypeOfItem", 30}, {"LevelItem", 1}, {"isUse", 0}}});
    ASSERT_EQ(store_->Set("g42", record.dump(), "1.0").status, oak_server::WriteResult::Status::Written);
    // Deleting the folder turns the next run into a fresh device, so the values checked below can
    // only come from the server. The counter restarts so that it covers that run alone.
    std::filesystem::remove_all(dir_.File("data"));
    requests_ = 0;

    const auto report = RunGame("google:g42", BaseUrl());
    ASSERT_FALSE(report.is_discarded()) << Stderr();
    EXPECT_EQ(report["GameManager"]["totalCoin"], 9000) << Stderr();
    EXPECT_EQ(report["GameManager"]["levelHero"][2], 17);
    EXPECT_EQ(report["GameManager"]["levelSkilHero"][2]["x"], 3.0);
    EXPECT_EQ(report["DataController"]["ItemBags"].size(), 2u);
    EXPECT_EQ(requests_, 1) << "only the Get";
}

TEST_F(LoginFlowTest, UnusableRecordKeepsTheLocalProgress) {
    ASSERT_EQ(store_->Create("g7", server_test::SampleRecord(9000, 3), "1.0").status,
              oak_server::WriteResult::Status::Written);  // parses, but misses members
    const auto report = RunGame("google:g7", BaseUrl(), "");
    ASSERT_FALSE(report.is_discarded()) << Stderr();
    EXPECT_EQ(report["scene"], "Menu");
    // The stored record has 9000 coins. Still seeing 5000 shows that UserSaveData::Restore refused
    // the record as a whole and didn't take over the members it could read.
    EXPECT_EQ(report["GameManager"]["totalCoin"], 5000);
    EXPECT_NE(Stderr().find("cannot be used"), std::string::npos);
}

TEST_F(LoginFlowTest, GuestSendsNothing) {
    const auto report = RunGame("guest", BaseUrl());
    ASSERT_FALSE(report.is_discarded()) << Stderr();
    // The game was given a working server address, so any request it made would have been counted.
    EXPECT_EQ(requests_, 0);
    EXPECT_EQ(report["scene"], "SelectMap");
}

TEST_F(LoginFlowTest, UnreachableServerKeepsTheLocalProgress) {
    // Nothing listens there: the Get fails, the player stays in the menu with the device's data.
    const auto report = RunGame("facebook:77", "https://127.0.0.1:1", "");
    ASSERT_FALSE(report.is_discarded()) << Stderr();
    EXPECT_EQ(report["scene"], "Menu");
    EXPECT_EQ(report["GameManager"]["totalCoin"], 5000);
    EXPECT_NE(Stderr().find("Loi lay diu lieu"), std::string::npos);
}

TEST_F(LoginFlowTest, ASignInFromAGuestSaveWithTheDialogClosedStillRestoresTheAccount) {
    // --login presses the button without opening the dialog, which a guest save keeps closed.
    RunGame("guest", BaseUrl());
    // The account is created directly in the store, so the next run's Get finds a record that this
    // device has never seen.
    ASSERT_EQ(store_->Create("g9", server_test::LateGameRecord(3), "1.0").status,
              oak_server::WriteResult::Status::Written);
    // This run uses the data folder of the guest run, so it starts with the guest login already
    // stored.
    const auto report = RunGame("google:g9", BaseUrl());
    ASSERT_FALSE(report.is_discarded()) << Stderr();
    // The expected level is taken from the stored record, so the test doesn't depend on the
    // numbers in the sample.
    EXPECT_EQ(report["GameManager"]["levelCastle"],
              nlohmann::json::parse(store_->Get("g9").dataJson)["levelCastle"])
        << Stderr();
    EXPECT_EQ(report["scene"], "SelectMap");
    EXPECT_EQ(Stderr().find("coroutine not started"), std::string::npos) << Stderr();
}

// ---- The login attempt in process: the real menu scene, the test doubles of the sign-in
// services and a save server on loopback whose answers each test decides.

namespace {

// Fixture that runs the engine, the menu and the preferences inside the test process, with frames
// advanced by hand. The server thread answers through `getReply_` and `createReply_`, which a test
// replaces to choose the outcome. Holding an answer back lets a test act while an attempt is in
// flight.
class LoginAttemptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // The request is counted before it is held, so `gets_` also includes requests still
        // waiting for an answer. `stopping_` ends the wait at teardown even if a test leaves
        // `hold_` set.
        server_.Get(CloudSave::kScriptPath, [this](const httplib::Request&, httplib::Response& res) {
            ++gets_;
            while (hold_ && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            getReply_(res);
        });
        server_.Post(CloudSave::kScriptPath, [this](const httplib::Request& req, httplib::Response& res) {
            // rfind with position 0 is a test for the prefix. Other posts get the same reply but
            // don't count as creates.
            if (req.body.rfind("CreateUserData=", 0) == 0) ++creates_;
            createReply_(res);
        });
        // One request per connection means that no idle connection keeps a server worker busy when
        // the server is stopped.
        server_.set_keep_alive_max_count(1);
        const int port = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        Settings::SetString("saveServer.baseUrl", "http://127.0.0.1:" + std::to_string(port));
        fakes_ = TestServices::Install();
        fakes_.google->active = true;
        // This is the id that a successful login must leave in LoginState::myFile.
        fakes_.google->userId = "g1";
        MenuScene::Register();
        // An empty scene under the map's name is enough for the login to move on, without loading
        // the real map.
        SceneManager::Register("SelectMap", [] {});
        Http::InstallSystem();
        Paths::SetAssetDir(OAK_ASSET_DIR);
        Prefs::Open(dir_.Path());
        StartGame();
    }
    void TearDown() override {
        // This must come first: a handler still held by `hold_` would go on looping, and the join
        // below would not return.
        stopping_ = true;
        Http::CancelAll();
        server_.stop();
        thread_.join();
        Engine::Shutdown();
        Prefs::Close();
        Settings::Clear();
        Services::Reset();
        ResetStore();
    }
    // The progress and the login id are static, so they outlive an engine reset. Without this they
    // would carry over into the next start or the next test.
    static void ResetStore() {
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        LoginState::myFile.clear();
    }
    // A process start: the progress is loaded, then the menu starts.
    void StartGame() {
        SaveGameController::InstallLifecycleSaves();
        SceneManager::LoadSceneImmediate("Menu");
        Frames(1);
    }
    // The process is killed (nothing more is saved) and started again.
    void Kill() {
        // The server and the service doubles stay up, as they would for a real device. Because the
        // store in memory is wiped before the preferences are reopened, whatever a test sees
        // afterwards must have been saved to disk.
        Http::CancelAll();
        Engine::Reset();
        Prefs::Close();
        ResetStore();
        Prefs::Open(dir_.Path());
        StartGame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Game time advances by a fixed 1/60 s per frame, whatever the real time. The short
            // sleep gives the server and network threads real time to work between frames.
            Engine::RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Runs frames until the attempt has ended (bounded).
    void Settle() {
        // The dialog is looked up again for each frame because a successful login replaces the
        // menu scene, after which Dialog() returns null and the loop ends. The limit of 1500
        // frames is 25 s of game time and at least 3 s of real time. Two more frames let the
        // follow-up work of the attempt run.
        for (int i = 0; i < 1500 && Dialog() && Dialog()->IsSigningIn(); ++i) Frames(1);
        Frames(2);
    }
    static MenuController* Menu() {
        for (const auto& o : Engine::Objects())
            if (auto* m = o->GetComponent<MenuController>()) return m;
        return nullptr;
    }
    static LoginDialog* Dialog() {
        MenuController* m = Menu();
        // Null when no menu is loaded, for instance once the map scene is active, so callers
        // outside the menu must check the result.
        return m && m->loginDialog ? m->loginDialog->GetComponent<LoginDialog>() : nullptr;
    }
    // -1 means that no login has been stored.
    static int StoredLoginKind() { return Prefs::GetInt("login", -1); }

    server_test::TempDir dir_;
    httplib::Server server_;
    std::thread thread_;
    TestServices fakes_;
    // These are shared between the test thread and the server's handlers, hence atomic. The reply
    // functions below are not, so a test may replace them only while no request is running.
    std::atomic<bool> hold_{false}, stopping_{false};
    std::atomic<int> gets_{0}, creates_{0};
    // By default a Get fails, so a test that wants an attempt to get further has to set its own
    // reply.
    std::function<void(httplib::Response&)> getReply_ = [](httplib::Response& res) { res.status = 500; };
    std::function<void(httplib::Response&)> createReply_ = [](httplib::Response& res) {
        res.set_content("OK", "text/plain");
    };
};

}  // namespace

TEST_F(LoginAttemptTest, ASecondSignInWhileOneIsInFlightIsIgnoredAndAFailureRestoresTheStateBefore) {
    ASSERT_TRUE(Dialog()->gameObject().activeSelf());
    hold_ = true;
    Dialog()->LoginWithGoogle();
    Frames(3);
    Dialog()->LoginWithGoogle();  // the button is still live until the overlay shows
    Frames(3);
    // The server hasn't answered yet, so the new id must not be in place.
    EXPECT_EQ(LoginState::myFile, "") << "nothing can upload under the new id before the answer";
    hold_ = false;
    Settle();
    // Two sign-ins but one Get: the second press started nothing.
    EXPECT_EQ(gets_, 1);
    EXPECT_EQ(StoredLoginKind(), -1) << "no login was ever stored";
    EXPECT_EQ(LoginState::myFile, "");
    EXPECT_FALSE(Dialog()->loadingOverlay->activeSelf());

    // The restart reads only what is on disk, which shows that the failed attempt left no trace
    // there either.
    Kill();
    EXPECT_TRUE(Dialog()->gameObject().activeSelf()) << "the dialog is offered again";
}

TEST_F(LoginAttemptTest, AKillWhileTheServerIsAskedLeavesTheLoginAsItWas) {
    Prefs::SetInt("login", LoginDialog::kGuest);
    Prefs::Save();
    hold_ = true;
    Dialog()->LoginWithGoogle();
    Frames(5);
    // The answer is still held back here, so the process ends in the middle of the attempt.
    Kill();
    EXPECT_EQ(StoredLoginKind(), LoginDialog::kGuest);
    EXPECT_EQ(LoginState::myFile, "");
    EXPECT_TRUE(Menu()->btnLogin->activeSelf()) << "a guest can still log in";
}

TEST_F(LoginAttemptTest, AStoredLoginWithoutAUserIdCountsAsNone) {
    struct Case {
        int login;
        const char* myFile;
        bool dialog, button;
    } cases[] = {{LoginDialog::kGoogle, "", true, true},
                 {LoginDialog::kFacebook, "", true, true},
                 {LoginDialog::kGoogle, "g5", false, false},
                 {LoginDialog::kGuest, "", false, true}};
    // Google or Facebook without an id counts as not logged in, so both the dialog and the button
    // show. Google with "g5" is a full login and hides both. A guest has no id to miss: the dialog
    // stays closed, but the button remains.
    for (const Case& c : cases) {
        Prefs::SetInt("login", c.login);
        Prefs::SetString("_myFile", c.myFile);
        Prefs::Save();
        // The menu picks up the stored login when it starts, so each case needs a restart to take
        // effect.
        Kill();
        EXPECT_EQ(Dialog()->gameObject().activeSelf(), c.dialog) << c.login << " '" << c.myFile << "'";
        EXPECT_EQ(Menu()->btnLogin->activeSelf(), c.button) << c.login << " '" << c.myFile << "'";
    }
}

TEST_F(LoginAttemptTest, OnlyAnOKReplyToCreateLogsIn) {
    // The reply "0" to the Get makes the game go on to create the account, which is the step under
    // test.
    getReply_ = [](httplib::Response& res) { res.set_content("0", "text/plain"); };
    struct Case {
        const char* name;
        std::function<void(httplib::Response&)> reply;
        bool loggedIn;
    } cases[] = {
        {"redirect", [](httplib::Response& res) { res.set_redirect("https://example.com/login"); }, false},
        {"an HTML page", [](httplib::Response& res) { res.set_content("<html>Welcome</html>", "text/html"); },
         false},
        {"refused", [](httplib::Response& res) { res.status = 409; }, false},
        {"stored", [](httplib::Response& res) { res.set_content("OK", "text/plain"); }, true},
    };
    // The successful case has to stay last. It leaves the menu for the map, after which Dialog()
    // is null and no further attempt could be started.
    for (const Case& c : cases) {
        createReply_ = c.reply;
        // Reset so that each case checks its own single create.
        creates_ = 0;
        Dialog()->LoginWithGoogle();
        Settle();
        EXPECT_EQ(creates_, 1) << c.name;
        EXPECT_EQ(StoredLoginKind(), c.loggedIn ? LoginDialog::kGoogle : -1) << c.name;
        EXPECT_EQ(LoginState::myFile, c.loggedIn ? "g1" : "") << c.name;
        EXPECT_EQ(SceneManager::GetActiveSceneName(), c.loggedIn ? "SelectMap" : "Menu") << c.name;
    }
}

TEST_F(LoginAttemptTest, ARestoredAccountIsSavedWithItsLoginAtOnce) {
    GameManager::totalCoin = 9000;
    GameManager::levelCastle = 12;
    // The record is built from the changed store, and the store is then reset, so 9000 coins and
    // castle level 12 can come back only through the server's reply.
    const std::string record = UserSaveData::Build();
    ResetStore();
    getReply_ = [record](httplib::Response& res) { res.set_content(record, "application/json"); };
    Dialog()->LoginWithGoogle();
    Settle();
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "SelectMap");
    Kill();  // before the map's own save
    // These values survived the kill, so the restored progress was written together with the
    // login. A login saved without it would pair the account with this device's default progress.
    EXPECT_EQ(GameManager::totalCoin, 9000);
    EXPECT_EQ(GameManager::levelCastle, 12);
    EXPECT_EQ(StoredLoginKind(), LoginDialog::kGoogle);
    EXPECT_EQ(LoginState::myFile, "g1");
    // The account already had a record, so nothing may be created over it.
    EXPECT_EQ(creates_, 0);
}
