// The between-battle rules reach progress only through the Progress they are given, and change a
// currency only through its Wallet. Read from the sources, so a new rule that writes
// `GameManager::totalCoin -= price` fails here rather than in review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path SourceDir() {
    return fs::path(OAK_TEST_FIXTURES).parent_path().parent_path() / "src";
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Lines of `file` matching `pattern`, as "file:line: text".
std::vector<std::string> Matches(const fs::path& file, const std::regex& pattern) {
    std::vector<std::string> out;
    std::istringstream in(Read(file));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (std::regex_search(line, pattern))
            out.push_back(file.filename().string() + ":" + std::to_string(n) + ": " + line);
    return out;
}

/// Every .h and .cpp of the rules folders.
std::vector<fs::path> RulesFolderFiles() {
    std::vector<fs::path> out;
    for (const char* folder : {"meta", "heroes", "services"})
        for (const auto& e : fs::recursive_directory_iterator(SourceDir() / folder))
            if (e.path().extension() == ".cpp" || e.path().extension() == ".h") out.push_back(e.path());
    return out;
}

/// The rules: every one takes the progress it changes as a parameter.
const std::vector<fs::path> kRulesFiles{
    "meta/castle/CastleRules.cpp",
    "meta/totem/TotemRules.cpp",
    "meta/talent/TalentRules.cpp",
    "heroes/HeroRules.cpp",
    "meta/map/MapRules.cpp",
    "meta/signin/SignInRules.cpp",
    "meta/mission/MissionRules.cpp",
    "meta/equipment/EquipmentRules.cpp",
    "meta/chest/ChestRules.cpp",
    "services/store/MonthCardRules.cpp",
    "services/store/VideoGiftRules.cpp",
    "services/GiftReward.cpp",
};

const char* const kCurrency = R"((totalCoin|totalDiamond|totalStars|soulStone)\b)";

TEST(RulesSource, NoCurrencyIsChangedByHandInTheRulesFolders) {
    const std::regex byHand(std::string(kCurrency) + R"((\[[^\]]*\])?\s*(\+=|-=|=[^=]))");
    const std::regex byCounter(std::string(R"(Counter::Add(ed)?\([^,]*)") + kCurrency);
    std::vector<std::string> found;
    for (const fs::path& file : RulesFolderFiles()) {
        for (const std::regex* r : {&byHand, &byCounter})
            for (std::string& m : Matches(file, *r)) found.push_back(std::move(m));
    }
    for (const std::string& f : found) ADD_FAILURE() << f;
    EXPECT_GT(RulesFolderFiles().size(), 50u) << "the folders were not found under " << SourceDir();
}

TEST(RulesSource, RulesReachNoProcessWideProgress) {
    // GameManager's constants and fixed tables (kHeroCount, InfoTotem, nameHr, ...) are fine.
    const std::regex global(R"(GameManager::(?!k[A-Z]|Info|name|des)\w|DataController::|ReadDataController)");
    for (const fs::path& file : kRulesFiles) {
        ASSERT_TRUE(fs::exists(SourceDir() / file)) << file;
        for (const std::string& m : Matches(SourceDir() / file, global)) ADD_FAILURE() << m;
    }
}

}  // namespace
