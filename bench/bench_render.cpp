// CPU cost of one rendered frame of 2,000 atlas sprites and 100 text meshes on the 1280×720
// canvas: preparing it (collect + sort, which is all the null renderer does), building the SDL
// batches, and drawing it with the SDL software renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Random.h"

namespace {
constexpr int kSprites = 2000;
constexpr int kTexts = 100;

// The cooked atlas when there is one, else the small test atlas.
bool LoadAtlas() {
    const std::string cooked = std::string(OAK_ASSET_DIR) + "/atlas/atlas.json";
    if (std::filesystem::exists(cooked) && SpriteAtlas::LoadMain(cooked)) return true;
    const auto fixture =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/fixtures/render/atlas.json";
    return SpriteAtlas::LoadMain(fixture.string());
}

RenderSystem* BuildScene() {
    Engine::Shutdown();
    if (!LoadAtlas() || !RenderModule::Install(true, 1280, 720)) return nullptr;
    Random::InitState(7);
    const SpriteAtlas& atlas = SpriteAtlas::Main();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    for (int i = 0; i < kSprites; ++i) {
        GameObject* g = GameObject::Create("sprite");
        g->transform().localPosition = {Random::Range(-6.4f, 6.4f), Random::Range(-3.6f, 3.6f),
                                        Random::Range(-3.0f, 3.0f)};
        g->transform().localEulerAngles = {0, 0, i % 4 == 0 ? Random::Range(0.0f, 360.0f) : 0.0f};
        auto* sr = g->AddComponent<SpriteRenderer>(atlas.At(Random::Range(0, atlas.Count())).key);
        sr->size = {0.5f, 0.5f};
        sr->color.a = i % 3 == 0 ? 0.7f : 1.0f;
        sr->flipX = i % 5 == 0;
    }
    for (int i = 0; i < kTexts; ++i) {
        GameObject* g = GameObject::Create("text");
        g->transform().localPosition = {Random::Range(-6.0f, 6.0f), Random::Range(-3.4f, 3.4f), -4};
        auto* t = g->AddComponent<TextMesh>("Coins " + std::to_string(1000 + i * 37));
        t->characterSize = 0.25f;
        t->outline = i % 2 == 0;
    }
    Engine::RunFrame(1.0 / 60.0);
    return Engine::GetSystem<RenderSystem>();
}

void BM_PrepareFrame(benchmark::State& state) {
    RenderSystem* rs = BuildScene();
    if (!rs) {
        state.SkipWithError("rendering could not be set up");
        return;
    }
    for (auto _ : state) {
        rs->Prepare();
        benchmark::DoNotOptimize(rs->LastFrame().order.data());
    }
    state.counters["draws"] = static_cast<double>(rs->LastFrame().order.size());
    Engine::Shutdown();
}
BENCHMARK(BM_PrepareFrame)->Unit(benchmark::kMicrosecond);

// Preparation plus building the vertex batches the SDL renderer would submit.
void BM_PrepareAndBatchSdl(benchmark::State& state) {
    RenderSystem* rs = BuildScene();
    auto sdl = SdlRenderer::Offscreen(1280, 720);
    if (!rs || !sdl) {
        state.SkipWithError("rendering could not be set up");
        return;
    }
    for (auto _ : state) {
        rs->Prepare();
        sdl->PrepareOnly(rs->LastFrame());
    }
    state.counters["batches"] = sdl->lastBatchCount();
    sdl.reset();
    Engine::Shutdown();
}
BENCHMARK(BM_PrepareAndBatchSdl)->Unit(benchmark::kMicrosecond);

// The whole frame drawn by the SDL software renderer into a 1280×720 surface.
void BM_DrawSoftware(benchmark::State& state) {
    RenderSystem* rs = BuildScene();
    auto sdl = SdlRenderer::Offscreen(1280, 720);
    if (!rs || !sdl) {
        state.SkipWithError("rendering could not be set up");
        return;
    }
    sdl->DrawFrame(rs->LastFrame());  // text textures cached
    for (auto _ : state) {
        rs->Prepare();
        sdl->DrawFrame(rs->LastFrame());
        sdl->Finish();
    }
    state.counters["batches"] = sdl->lastBatchCount();
    sdl.reset();
    Engine::Shutdown();
}
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
