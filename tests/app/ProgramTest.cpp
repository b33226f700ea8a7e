/*
 * Calls the program's entry point in-process and checks the exit status it returns. Status 2
 * stands for a command line that is refused, including an unknown first scene, and status 1 for a
 * run that began properly but ended on a scene that could not be loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameProgram.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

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

namespace {
// Sends the game to a scene this build does not have, as a missing screen would.
class JumpToNowhere : public Behaviour {
protected:
    // The jump waits for Start, so the first scene has loaded properly before the missing one is
    // asked for.
    void Start() override { SceneManager::LoadScene("Nowhere"); }
};
}  // namespace

TEST(Program, HeadlessRunEndingOnAMissingSceneFails) {
    // Registering the scene makes its name valid as a first scene, so the run gets past the check
    // that gives status 2.
    SceneManager::Register("TestJumpToNowhere",
                           [] { GameObject::Create("jumper")->AddComponent<JumpToNowhere>(); });
    EXPECT_EQ(GameProgram::Run({"--headless", "--frames", "30", "--scene", "TestJumpToNowhere", "--assets",
                                OAK_ASSET_DIR, "--data-dir", testing::TempDir() + "/oak-program-jump"}),
              1);
}
