// A data folder that cannot be written: the stored progress is played, the player is told, and
// a headless run says so in its exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ServerTestSupport.h"
#include "engine/platform/Prefs.h"

// Stores progress in-process, takes write permission away, and runs the game binary on that folder
// to see what it loads, reports and returns.
TEST(ReadOnlyData, TheStoredProgressLoadsAndTheRunFails) {
    namespace fs = std::filesystem;
    server_test::TempDir dir;
    const std::string data = dir.File("data");
    fs::create_directories(data);
    ASSERT_TRUE(Prefs::Open(data));
    Prefs::SetInt("totalCoin", 777);
    Prefs::SetInt("countStart", 1);
    ASSERT_TRUE(Prefs::Save());
    // Saved and closed here, so that the game process finds the values on disk and this process no
    // longer holds the store.
    Prefs::Close();
    // Execute permission stays on so that files inside the folder can still be opened; without
    // write permission none can be created there.
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(data + "/prefs.sqlite",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(data, readOnly);

    const std::string report = dir.File("report.json");
    const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --frames 30 --assets " +
                            OAK_ASSET_DIR + " --data-dir " + data + " --report " + report + " 2>" +
                            dir.File("stderr.txt");
    const int rc = std::system(cmd.c_str());
    // Permission is given back before the first check that can end the test, so that the temporary
    // folder can be removed.
    fs::permissions(data, fs::perms::owner_all);
    std::ifstream errIn(dir.File("stderr.txt"));
    const std::string err(std::istreambuf_iterator<char>(errIn), {});
    ASSERT_TRUE(WIFEXITED(rc)) << cmd;
    EXPECT_EQ(WEXITSTATUS(rc), 1) << err;
    EXPECT_NE(err.find("cannot be written; progress was not saved"), std::string::npos) << err;
    std::ifstream in(report);
    // With exceptions turned off, a missing or broken report gives a discarded value, and the
    // check below then prints the program's own errors.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << err;
    EXPECT_EQ(json["GameManager"]["totalCoin"], 777) << "the stored progress, not a new game";
    EXPECT_EQ(json["scene"], "Menu");
}
