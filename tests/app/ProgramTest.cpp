#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameProgram.h"

TEST(Program, BadCommandLinesExitWithStatus2) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},      {"--frames"},       {"--frames", "ten"},     {"--dt", "0"},
        {"--seed", "-1"}, {"--headless=yes"}, {"--until", "sometime"}, {"--scene", ""},
    };
    for (const auto& args : bad) EXPECT_EQ(GameProgram::Run(args), 2) << args[0];
}

TEST(Program, UnknownFirstSceneIsAUsageError) {
    EXPECT_EQ(GameProgram::Run({"--headless", "--frames", "2", "--scene", "Nowhere", "--data-dir",
                                testing::TempDir() + "/oak-program"}),
              2);
}
