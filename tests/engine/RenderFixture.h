#pragma once
// Presentation tests: an empty world, the headless renderer and input installed, the small
// fixture atlas loaded (red, green, halves, white, ghost).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/time/Time.h"

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Shutdown();
        Input::Reset();
        ASSERT_TRUE(SpriteAtlas::LoadMain(std::string(OAK_TEST_FIXTURES) + "/render/atlas.json"));
        ASSERT_TRUE(RenderModule::Install(true, width_, height_));
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Engine::Shutdown();
        Input::Reset();
    }

    static constexpr double kFrame = 1.0 / 60.0;
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame);
    }
    /// The frame number the next RunFrame will have.
    static unsigned long long NextFrame() { return Time::frameCount + 1; }

    static Camera* MakeCamera(Vec3 at = {0, 0, -10}) {
        GameObject* g = GameObject::Create("Main Camera");
        g->transform().localPosition = at;
        return g->AddComponent<Camera>();
    }

    int width_ = 1280, height_ = 720;
};
