// A seed replays a run exactly: two headless battles with the same seed write the same report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Plays one automatic battle in a new process and returns its report as text. The data folder is
// wiped first, so no saved progress enters the result, and the report is written beside the
// folder, not in it. The 600 seconds limit a battle that would not end.
std::string RunBattle(const std::string& dir, int seed) {
    std::filesystem::remove_all(dir);
    const std::string report = dir + "-report.json";
    const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --seed " + std::to_string(seed) +
                            " --assets " + OAK_ASSET_DIR + " --data-dir " + dir +
                            " --scene GamePlay --stage 2 --team 0,-1,-1,-1 --autoplay --until battle-end"
                            " --seconds 600 --report " + report + " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(report);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(Replay, SameSeedSameBattle) {
    const std::string base = testing::TempDir() + "/oak-replay";
    const std::string a = RunBattle(base + "-a", 11);
    const std::string b = RunBattle(base + "-b", 11);
    // Two empty reports would also be equal, so the test first makes sure that there is one and
    // that it tells of a won battle.
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a.find("\"outcome\":\"won\""), std::string::npos) << a.substr(0, 400);
    EXPECT_EQ(a, b);
}
