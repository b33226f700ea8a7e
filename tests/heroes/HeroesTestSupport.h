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

class HeroesFixture : public testkit::SceneTest {
protected:
    void SetUp() override {
        StartIn("test_heroes_scratch", 5);
        HeroesModule::RegisterPrefabs();
        GameObject::Create("Sound")->AddComponent<AudioController>();
        Audio::ClearRecord();
    }

    static int CountPlayed(const std::string& clip) {
        int n = 0;
        for (const auto& p : Audio::Record())
            if (p.clip == clip) ++n;
        return n;
    }
};

}  // namespace heroestest
