// The login and cloud-save flow end to end: the real program, headless, against the real save
// server on a loopback port over HTTPS with a certificate made for the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "ServerTestSupport.h"
#include "core/SaveServer.h"
#include "core/SaveStore.h"

namespace {

using server_test::TempDir;

class LoginFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        certs_ = server_test::MakeTestCertificates(dir_);
        ASSERT_TRUE(certs_.error.empty()) << certs_.error;
        std::string error;
        store_ = oak_server::SaveStore::Open(dir_.File("saves.sqlite"), error);
        ASSERT_TRUE(store_) << error;
        server_ = std::make_unique<oak_server::SaveServer>(*store_, [this](std::string_view line) {
            ++requests_;
            (void)line;
        });
        ASSERT_EQ(server_->Bind({"127.0.0.1", 0, certs_.certFile, certs_.keyFile}), "");
        thread_ = std::thread([this] { server_->Run(); });
    }
    void TearDown() override {
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(server_->Port()); }

    // Runs the game headless until it reaches `untilScene` (or 20 s of frames) and returns its report.
    nlohmann::json RunGame(const std::string& login, const std::string& baseUrl, const std::string& untilScene = "SelectMap") {
        const std::string data = dir_.File("data");
        const std::string config = dir_.File("settings.json");
        std::ofstream(config) << nlohmann::json{{"saveServer", {{"baseUrl", baseUrl}, {"caFile", certs_.caFile}}}}.dump();
        const std::string report = dir_.File("report.json");
        std::remove(report.c_str());
        const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --seconds 20 --assets " + OAK_ASSET_DIR +
                                " --data-dir " + data + " --config " + config + " --login " + login +
                                " --until scene:" + untilScene + " --report " + report + " 2>" +
                                dir_.File("stderr.txt");
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::string Stderr() const {
        std::ifstream in(dir_.File("stderr.txt"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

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
    ASSERT_EQ(stored.status, oak_server::LookupResult::Status::Found) << Stderr();
    const auto record = nlohmann::json::parse(stored.dataJson);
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
    auto record = nlohmann::ordered_json::parse(stored.dataJson);
    record["totalCoin"] = 9000;
    record["levelHero"][2] = 17;
    record["levelSkilHero"][2] = {{"x", 3.0}, {"y", 2.0}, {"z", 1.0}, {"w", 1.0}};
    record["ItemBags"] = nlohmann::ordered_json::array(
        {{{"ItemID", 0}, {"TypeOfItem", 4}, {"LevelItem", 2}, {"isUse", 0}},
         {{"ItemID", 1}, {"TypeOfItem", 30}, {"LevelItem", 1}, {"isUse", 0}}});
    ASSERT_EQ(store_->Set("g42", record.dump(), "1.0").status, oak_server::WriteResult::Status::Written);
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
    const auto report = RunGame("google:g7", BaseUrl(), "Nowhere");
    ASSERT_FALSE(report.is_discarded()) << Stderr();
    EXPECT_EQ(report["scene"], "Menu");
    EXPECT_EQ(report["GameManager"]["totalCoin"], 5000);
    EXPECT_NE(Stderr().find("cannot be used"), std::string::npos);
}

TEST_F(LoginFlowTest, GuestSendsNothing) {
    const auto report = RunGame("guest", BaseUrl());
    ASSERT_FALSE(report.is_discarded()) << Stderr();
    EXPECT_EQ(requests_, 0);
    EXPECT_EQ(report["scene"], "SelectMap");
}

TEST_F(LoginFlowTest, UnreachableServerKeepsTheLocalProgress) {
    // Nothing listens there: the Get fails, the player stays in the menu with the device's data.
    const auto report = RunGame("facebook:77", "https://127.0.0.1:1", "Nowhere");
    ASSERT_FALSE(report.is_discarded()) << Stderr();
    EXPECT_EQ(report["scene"], "Menu");
    EXPECT_EQ(report["GameManager"]["totalCoin"], 5000);
    EXPECT_NE(Stderr().find("Loi lay diu lieu"), std::string::npos);
}
