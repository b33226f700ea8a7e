/*
 * Brings process-wide state back to a known start around each test and steps the engine by hand.
 * SetUp clears the engine, singletons, settings and progress, then installs the fakes and a log
 * sink that fills logged. A derived SetUp has to call this one before adding its own settings or
 * objects, or they are wiped.
 */
#include "ServiceTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/services/Services.h"
#include "engine/time/Random.h"
#include "services/App.h"
#include "services/AudioController.h"
#include "services/InitController.h"
#include "state/GameManager.h"

void ServiceTest::SetUp() {
    Paths::SetAssetDir(OAK_ASSET_DIR);
    Engine::Reset();
    App::ResetForTests();
    InitController::ResetForTests();
    App::ResetRuntimeForTests();
    Settings::Clear();
    GameManager::ResetToDefaults();
    Audio::ClearRecord();
    Random::ClearScript();
    Services::Reset();
    fakes = TestServices::Install();
    logged.clear();
    Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
}

void ServiceTest::TearDown() {
    Engine::Reset();
    // The sink captures this, so it has to go before the fixture is destroyed.
    Log::SetSink(nullptr);
    Services::Reset();
    App::ResetForTests();
    InitController::ResetForTests();
    App::ResetRuntimeForTests();
    Settings::Clear();
}

void ServiceTest::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
}

void ServiceTest::RunFor(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest whole frame: 0.9 s at 1/60 gives 54.5, cut to 54, where a
    // plain cast could lose a frame to float error.
    const int n = static_cast<int>(seconds / dt + 0.5);
    Frames(n, dt);
}

int ServiceTest::CountNamed(const std::string& name) {
    int n = 0;
    for (const auto& o : Engine::Objects())
        if (o->name == name && !o->isDestroying()) ++n;
    return n;
}

bool ServiceTest::LoggedContaining(const std::string& part) const {
    for (const auto& l : logged)
        if (l.find(part) != std::string::npos) return true;
    return false;
}
