/*
 * Builds on the general engine fixture by installing the physics module, and offers static helpers
 * that create an object at z = 0 with one collider, or give an object a body. Tests advance the
 * world with Step and read what happened from a probe component that records trigger enters.
 */
#pragma once
// Shared set-up for the physics tests: an empty world with default settings, and small builders.
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsModule::Install();
        // The settings are static and outlive a test, so they are reset both before and after it.
        Physics2D::ResetSettings();
    }
    void TearDown() override {
        Physics2D::ResetSettings();
        EngineTest::TearDown();
    }

    static GameObject* Box(const char* name, Vec2 at, Vec2 size, int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform().localPosition = {at.x, at.y, 0};
        g->layer = layer;
        g->AddComponent<BoxCollider2D>()->size = size;
        return g;
    }
    static GameObject* Circle(const char* name, Vec2 at, float radius, int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform().localPosition = {at.x, at.y, 0};
        g->layer = layer;
        g->AddComponent<CircleCollider2D>()->radius = radius;
        return g;
    }
    // Gravity is off unless a scale is passed, so a body moves only by what the test gives it.
    static Rigidbody2D* Body(GameObject* g, RigidbodyType2D type, float gravityScale = 0) {
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetGravityScale(gravityScale);
        return rb;
    }
    /// One fixed step: a frame of exactly 0.02 s at time scale 1.
    void Step(int n = 1) { Frames(n, 0.02); }
};

/// Counts OnTriggerEnter2D and remembers who was met.
struct TriggerProbe : Behaviour {
    int enters = 0;
    bool startedBeforeFirst = false;
    bool started = false;
    std::vector<Ref<GameObject>> met;
    void Start() override { started = true; }
    void OnTriggerEnter2D(Collider2D& other) override {
        // Only the first enter is judged; later ones would hide a callback that came before Start.
        if (enters == 0) startedBeforeFirst = started;
        ++enters;
        met.emplace_back(&other.gameObject());
    }
};
