#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

/// Every engine test starts from an empty world at time 0.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    static constexpr double kFrame = 1.0 / 60.0;
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
    }
};
