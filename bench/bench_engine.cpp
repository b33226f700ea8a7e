// One headless frame of the engine core under load: 10,000 idle objects, 1,000 running tweens
// and 1,000 routines waiting.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace {
struct Idle : Behaviour {};

struct Sleeper : Behaviour {
    Routine Sleep() {
        while (true) co_await WaitSeconds(1e6f);
    }
};

void BM_CoreFrame(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 10000; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    for (int i = 0; i < 1000; ++i) {
        GameObject* g = GameObject::Create("tweened");
        Tweens::MoveLocal(g->transform(), {10, 0, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 1000; ++i) {
        auto* s = GameObject::Create("sleeper")->AddComponent<Sleeper>();
        s->StartCoroutine(s->Sleep());
    }
    Engine::RunFrame(1.0 / 60.0);  // Start calls out of the way
    for (auto _ : state) Engine::RunFrame(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(Engine::ObjectCount());
    Engine::Reset();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
