// Stored values of the wrong kind: the value is put aside, not lost at the next save.
#include <gtest/gtest.h>

#include "StateTestSupport.h"

namespace {

class WrongKindTest : public DataDirTest {};

TEST_F(WrongKindTest, AnIntegerUnderATextKeyIsKeptAsideAndTheFieldKeepsItsDefault) {
    Prefs::SetInt("levelHero", 42);
    Prefs::SetInt("ItemBags", 43);
    Prefs::SetInt("levelSkilHero", 44);
    ASSERT_TRUE(Prefs::Save());

    LogCapture log;
    Load();
    EXPECT_TRUE(log.Has("Corrupt preference file for levelHero"));
    EXPECT_TRUE(log.Has("ItemBags"));
    EXPECT_TRUE(log.Has("levelSkilHero"));
    EXPECT_EQ(GameManager::levelHero[0], 1);
    EXPECT_TRUE(DataController::ItemBags.empty());

    ASSERT_TRUE(SaveGameController::SaveAllGame());
    Restart();
    for (const auto& [key, value] : {std::pair{"levelHero", 42}, {"ItemBags", 43}, {"levelSkilHero", 44}}) {
        const std::string backup = std::string(key) + SaveGameController::kUnreadableSuffix;
        ASSERT_TRUE(Prefs::HasInt(backup)) << key;
        EXPECT_EQ(Prefs::GetInt(backup), value) << key;
        EXPECT_FALSE(Prefs::HasInt(key)) << key;  // the save wrote the text form back
    }

    // A second load with readable values leaves the kept copies alone.
    Load();
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    EXPECT_EQ(Prefs::GetInt(std::string("levelHero") + SaveGameController::kUnreadableSuffix), 42);
}

}  // namespace
