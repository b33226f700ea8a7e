#pragma once
// Shared set-up of the hero screen tests: a clean engine and store, the cooked assets and the
// game database in a scratch folder (tests/support/SceneKit.h), the sound object, and helpers to
// run frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ReadDataController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "heroes/HeroesModule.h"
#include "services/AudioController.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "support/SceneKit.h"

namespace heroestest {

// Named, Find, Tap and the rest of the shared scene helpers.
using namespace testkit;

class HeroesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::ResetWorld();
        Random::InitState(5);
        dir_ = testkit::ScratchForThisTest("test_heroes_scratch");
        testkit::UseDataFolder(dir_);
        HeroesModule::RegisterPrefabs();
        GameObject::Create("Sound")->AddComponent<AudioController>();
        Audio::ClearRecord();
    }
    void TearDown() override {
        testkit::ResetWorld();
        Prefs::Close();
    }

    static constexpr double kFrame = testkit::kFrame;
    static void Frames(int n) { testkit::Frames(n); }
    static void Seconds(double s) { testkit::Seconds(s); }

    static int CountPlayed(const std::string& clip) {
        int n = 0;
        for (const auto& p : Audio::Record())
            if (p.clip == clip) ++n;
        return n;
    }

    std::filesystem::path dir_;
};

}  // namespace heroestest
