#pragma once
// Skeleton tests: the fixture skeletons of tests/fixtures/skeleton as the package, with a small
// atlas index of their sprites.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"

class SkeletonTest : public EngineTest {
protected:
    static constexpr double kStep = 0.125;  // exact in binary, so event times land exactly

    void SetUp() override {
        EngineTest::SetUp();
        savedAssets_ = Paths::AssetDir();
        Paths::SetAssetDir(Dir());
        SkeletonData::ClearCache();
        ASSERT_TRUE(SpriteAtlas::LoadMain(Dir() + "/atlas.json"));
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Time::timeScale = 1;
        EngineTest::TearDown();
        SkeletonData::ClearCache();
        Paths::SetAssetDir(savedAssets_);
    }

    static std::string Dir() { return std::string(OAK_TEST_FIXTURES) + "/skeleton"; }

    /// A walker skeleton at the origin, posed once.
    SkeletonAnimation* Walker(const std::string& skin = "") {
        GameObject* g = GameObject::Create("walker");
        auto* s = g->AddComponent<SkeletonAnimation>("walker", skin);
        EXPECT_TRUE(s->valid());
        return s;
    }

    /// Records every event and completion as text, in delivery order.
    void Record(SkeletonAnimation* s) {
        s->AddEventListener([this](const TrackEntry& e, const SkeletonEvent& ev) {
            log.push_back(e.animationName + ":" + ev.name);
        });
        s->AddCompleteListener([this](const TrackEntry& e) { log.push_back(e.animationName + ":complete"); });
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& l : log) n += l == entry;
        return n;
    }

    /// Captures logged lines until the test ends.
    void CaptureLog() {
        Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }

    static SpriteRenderer* Slot(SkeletonAnimation* s, const std::string& name) {
        GameObject* g = s->FindSlotObject(name);
        return g ? g->GetComponent<SpriteRenderer>() : nullptr;
    }

    std::vector<std::string> log;
    std::vector<std::string> lines;

private:
    std::string savedAssets_;
};
