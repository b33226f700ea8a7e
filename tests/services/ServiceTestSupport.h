#pragma once
// Shared fixture: a clean engine, fresh test doubles, default progress, no settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/TestServices.h"

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs n frames of dt real seconds.
    static void Frames(int n, double dt = 1.0 / 60.0);
    /// Runs frames of dt until `seconds` of real time have passed.
    static void RunFor(double seconds, double dt = 1.0 / 60.0);
    /// Live objects with that name.
    static int CountNamed(const std::string& name);

    /// Every logged line since SetUp.
    std::vector<std::string> logged;
    bool LoggedContaining(const std::string& part) const;

    TestServices fakes;
};
