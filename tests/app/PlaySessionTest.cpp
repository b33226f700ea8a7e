// The program's play session in-process: F9 in the window writes the recording so far.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PlaySession.h"
#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/time/Time.h"

namespace fs = std::filesystem;

// Feeds a press, a release and the F9 key to a windowed session, then compares the written file
// letter by letter and follows the on-screen line until it goes.
TEST(PlaySession, F9WritesTheRecordingSoFarIntoTheDataFolder) {
    const fs::path dir = fs::path(testing::TempDir()) / ("oak-f9-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Paths::SetDataDir(dir.string());
    Engine::Shutdown();
    Input::Reset();
    ASSERT_TRUE(RenderModule::Install(true));
    GameObject::Create("Main Camera")->AddComponent<Camera>();

    RunOptions o;
    o.headless = false;  // the window's session; the frames here run headless
    // The seed and scene reach the file as its two option lines.
    o.seed = 9;
    o.scene = "GamePlay";
    {
        PlaySession session(o, {}, 1.0 / 60.0, nullptr);
        // The session reads the input before the engine runs the frame, and the frame numbers
        // expected below depend on that order.
        auto frame = [&session] {
            session.BeforeFrame();
            Engine::RunFrame(1.0 / 60.0);
        };
        // Frames are given relative to the current count: +2 and +3 become "at 2" and "at 3" in
        // the file. The two positions differ so that each line must carry its own.
        Input::InjectPointerAction(Time::frameCount + 2, Input::PointerAction::Press, {300, 200});
        Input::InjectPointerAction(Time::frameCount + 3, Input::PointerAction::Release, {310, 200});
        for (int i = 0; i < 4; ++i) frame();
        // Four frames have run, so the key arrives with the fifth. The session sees it ahead of
        // the sixth, which is why the recording closes with "at 6".
        Input::InjectKey(Time::frameCount + 1, KeyCode::F9, true);
        frame();
        frame();  // the key is seen before this frame
        frame();  // and the line drawn in this one
    }

    std::vector<fs::path> written;
    // Iterating a folder that does not exist would throw; with this check a missing folder shows
    // up as a count of 0 below.
    if (fs::exists(dir / "replays"))
        for (const auto& e : fs::directory_iterator(dir / "replays")) written.push_back(e.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].extension(), ".play");
    std::ifstream in(written[0]);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "# Oakwarden recording: replay with --input on a copy of the same data folder\n"
              "option --seed 9\noption --scene GamePlay\nat 2\npress 300,200\nat 3\nrelease 310,200\nat 6\n");
    const std::string line = "Recording saved: replays/" + written[0].filename().string();
    EXPECT_TRUE(NullRenderer::IsShown(line)) << "the window says what was written";
    // It goes after a second of real time.
    for (int i = 0; i < 70; ++i) Engine::RunFrame(1.0 / 60.0);
    EXPECT_FALSE(NullRenderer::IsShown(line));
    Engine::Shutdown();
    Input::Reset();
    fs::remove_all(dir);
}
