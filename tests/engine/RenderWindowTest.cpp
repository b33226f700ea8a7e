// Window mode on SDL's dummy video driver (software renderer): the same frame loop presents
// to a window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

// Uses no fixture, so each way out has to shut the engine down itself.
TEST(RenderWindowTest, WindowModeDrawsPresentsAndMapsTheLetterbox) {
    Engine::Shutdown();
    ASSERT_TRUE(SpriteAtlas::LoadMain(std::string(OAK_TEST_FIXTURES) + "/render/atlas.json"));
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    // Opening the window may fail on this machine, which leads to a skip, so its log output is
    // dropped. The driver variables are needed just during Install and are unset straight after
    // it, before the skip, so that later tests do not inherit them.
    Log::SetSink([](LogLevel, std::string_view) {});
    const bool opened = RenderModule::Install(false, 1280, 800);
    Log::SetSink(nullptr);
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_RENDER_DRIVER");
    if (!opened) {
        Engine::Shutdown();
        GTEST_SKIP() << "no dummy video driver";
    }
    EXPECT_FALSE(RenderModule::IsHeadless());
    const Vec2 win = RenderModule::WindowSize();
    EXPECT_EQ(win.x, 1280);
    EXPECT_EQ(win.y, 800);
    // 16:9 inside 1280 × 800: full width, 40-point bars above and below.
    const Vec2 top = RenderModule::WindowToScreen({640, 40});
    EXPECT_NEAR(top.x, 640, 1e-3f);
    EXPECT_NEAR(top.y, 0, 1e-3f);
    // The view ends at window row 40 + 720 = 760, which maps to the canvas's bottom edge, 720.
    EXPECT_NEAR(RenderModule::WindowToScreen({0, 760}).y, 720, 1e-3f);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    GameObject::Create("s")->AddComponent<SpriteRenderer>("red");
    for (int i = 0; i < 3; ++i) Engine::RunFrame(1.0 / 60.0);
    // The draw record is kept in window mode as well, alongside the real pixels that
    // CaptureLastFrame returns.
    EXPECT_TRUE(NullRenderer::IsShown("red"));
    EXPECT_FALSE(RenderModule::CaptureLastFrame().empty());
    Engine::Shutdown();
    Input::Reset();
}
