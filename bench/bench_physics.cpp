// Physics under a heavy battle: 300 kinematic enemies walking (each casting its attack ray),
// 200 projectiles in flight with trigger circles, 8 box casts for the crossbow and heroes.
// One headless frame of 1/60 s (about five physics steps every six frames). A projectile is
// spent on its first hit and fired again from the castle, so 200 are always in flight.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

namespace {

constexpr int kEnemies = 300;
constexpr int kBullets = 200;
constexpr int kBoxCasts = 8;

int gTriggers = 0;

struct Walker : Behaviour {
    LayerMask mask;
    float speed = 0.5f;
    bool blocked = false;
    void Update() override {
        Vec3 p = transform().localPosition;
        blocked = Physics2D::Raycast({p.x - 0.3f, p.y + 0.4f}, {-1, 0}, 0.6f, mask).has_value();
        if (!blocked) p.x -= speed * Time::deltaTime;
        if (p.x < 0) p.x = 7;  // back to the spawn edge: the crowd stays the same size
        transform().localPosition = p;
    }
};

/// A projectile that, like the game's, is spent on its first hit: it goes back to the castle.
struct Bullet : Behaviour {
    bool spent = false;
    void Update() override {
        if (spent || transform().localPosition.x > 8) transform().localPosition.x = -3.5f;
        spent = false;
    }
    void OnTriggerEnter2D(Collider2D&) override {
        ++gTriggers;
        spent = true;
    }
};

struct Searcher : Behaviour {
    LayerMask mask;
    int hits = 0;
    void Update() override {
        for (int i = 0; i < kBoxCasts; ++i)
            hits += Physics2D::BoxCast({-3.0f + 0.1f * static_cast<float>(i), -0.3f}, {0.1f, 5}, 0, {1, 0},
                                       8.5f, mask)
                        .has_value();
    }
};

void BuildBattle(bool ignoreBulletPairs) {
    const int enemyLayer = Layers::Register("Enemy");
    const int bulletLayer = Layers::Register("Bullet");
    const int castleLayer = Layers::Register("Castle");
    const LayerMask enemyRay{~((1u << enemyLayer) | (1u << bulletLayer))};
    const LayerMask searchMask{~((1u << castleLayer) | (1u << bulletLayer))};
    Physics2D::IgnoreLayerCollision(bulletLayer, bulletLayer, ignoreBulletPairs);

    GameObject* castle = GameObject::Create("castle");
    castle->layer = castleLayer;
    castle->transform().localPosition = {-4.5f, -0.5f, 0};
    castle->AddComponent<BoxCollider2D>()->size = {1.5f, 4};

    for (int i = 0; i < kEnemies; ++i) {
        GameObject* g = GameObject::Create("enemy");
        g->layer = enemyLayer;
        const int line = i % 5;
        g->transform().localPosition = {7.0f * static_cast<float>(i) / kEnemies, line * 0.3f - 1.8f, 0};
        g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        g->AddComponent<BoxCollider2D>()->size = {0.5f, 0.9f};
        auto* w = g->AddComponent<Walker>();
        w->mask = enemyRay;
        w->speed = 0.3f + 0.1f * static_cast<float>(i % 4);
    }
    for (int i = 0; i < kBullets; ++i) {
        GameObject* g = GameObject::Create("bullet");
        g->layer = bulletLayer;
        g->transform().localPosition = {-3.5f + 3.5f * static_cast<float>(i) / kBullets,
                                        -1.8f + 0.02f * (i % 60), 0};
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetMass(0.5f);
        rb->SetVelocity({16, 0});
        auto* c = g->AddComponent<CircleCollider2D>();
        c->radius = 0.08f;
        c->isTrigger = true;
        g->AddComponent<Bullet>();
    }
    GameObject::Create("crossbow")->AddComponent<Searcher>()->mask = searchMask;
}

/// Arg 0: every layer touches every layer; arg 1: projectiles ignore each other, as the game
/// sets its layers.
void BM_PhysicsBattleFrame(benchmark::State& state) {
    Engine::Reset();
    PhysicsModule::Install();
    BuildBattle(state.range(0) != 0);
    for (int i = 0; i < 30; ++i) Engine::RunFrame(1.0 / 60.0);  // starts done, contacts formed
    gTriggers = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        Engine::RunFrame(1.0 / 60.0);
        ++frames;
    }
    state.counters["triggers/frame"] =
        benchmark::Counter(static_cast<double>(gTriggers) / static_cast<double>(frames));
    state.counters["rays/frame"] = kEnemies;
    state.counters["boxcasts/frame"] = kBoxCasts;
    Physics2D::ResetSettings();
    Engine::Reset();
}
BENCHMARK(BM_PhysicsBattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The same battle with every frame owing exactly one step (the worst case of the 1/60 frames).
void BM_PhysicsBattleFrameWithStep(benchmark::State& state) {
    Engine::Reset();
    PhysicsModule::Install();
    BuildBattle(state.range(0) != 0);
    for (int i = 0; i < 30; ++i) Engine::RunFrame(0.02);
    for (auto _ : state) Engine::RunFrame(0.02);
    Physics2D::ResetSettings();
    Engine::Reset();
}
BENCHMARK(BM_PhysicsBattleFrameWithStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
