// The upgrade bursts: a turning fan of rays, a ring that widens and a few glints flying out, all
// fading within a second. One look, tinted per panel: gold for the castle, violet for talents,
// sky blue for totems.
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "meta/castle/CastlePrefabs.h"

namespace {

struct EffectLook {
    const char* resource;
    Color tint;
    float size;  // rays' final scale
};

constexpr std::array<EffectLook, 3> kEffects{{
    {"Effect/EffUpTown", Color::FromRGBA8(0xff, 0xd8, 0x5a), 1.5f},
    {"Effect/EffUpTalent", Color::FromRGBA8(0xd8, 0xb0, 0xff), 0.9f},
    {"Effect/EffUpTotem", Color::FromRGBA8(0x8f, 0xe4, 0xff), 1.1f},
}};

// The root is destroyed at this age, so each fade has to end by then: rays 0.35 + 0.55 = 0.9 s,
// ring 0.2 + 0.5 = 0.7 s, sparks 0.3 + 0.45 = 0.75 s.
constexpr float kLife = 0.9f;
constexpr int kSparks = 6;
constexpr int kSortingOrder = 40;
// In front of the panel that shows it.
constexpr float kFront = -0.3f;

SpriteRenderer* Part(GameObject* root, const char* name, const char* key, Color tint, Vec3 at) {
    GameObject* g = GameObject::Create(name, root);
    g->transform().localPosition = at;
    auto* s = g->AddComponent<SpriteRenderer>(key);
    s->color = tint;
    s->sortingOrder = kSortingOrder;
    return s;
}

// Both callbacks test the Ref before use, so a tween that outlives its sprite reads a default
// colour and writes nothing.
void FadeOut(SpriteRenderer* s, float delay, float duration) {
    Ref<SpriteRenderer> ref(s);
    Tweens::Fade(
        s->gameObject(), [ref] { return ref ? ref->color : Color{}; },
        [ref](Color c) {
            if (ref) ref->color = c;
        },
        0.0f, duration)
        .SetDelay(delay);
}

GameObject* BuildEffect(const EffectLook& look) {
    GameObject* root = GameObject::Create(look.resource);

    SpriteRenderer* rays = Part(root, "Rays", "effUpRays", look.tint, {0, 0, kFront});
    Transform& rt = rays->transform();
    rt.localScale = {0.3f, 0.3f, 1};
    Tweens::Scale(rt, look.size, 0.35f).SetEase(Ease::OutBack);
    Tweens::Rotate(rt, {0, 0, -90}, kLife).SetEase(Ease::Linear);
    FadeOut(rays, 0.35f, kLife - 0.35f);

    // The parts share one sorting order, so small depth steps set them apart: the ring 0.01 and
    // the sparks 0.02 from the rays.
    SpriteRenderer* ring = Part(root, "Ring", "effUpRing", look.tint, {0, 0, kFront - 0.01f});
    ring->transform().localScale = {0.2f, 0.2f, 1};
    Tweens::Scale(ring->transform(), look.size * 0.9f, 0.6f).SetEase(Ease::OutQuad);
    FadeOut(ring, 0.2f, 0.5f);

    for (int i = 0; i < kSparks; ++i) {
        // Six sparks sit 60 degrees apart, the fan turned by 0.3 rad: spark 1 leaves at about 1.35
        // rad.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSparks + 0.3f;
        SpriteRenderer* spark = Part(root, "Spark", "effUpSpark", Color::White(), {0, 0, kFront - 0.02f});
        const float reach = 0.7f * look.size;
        // The target repeats the starting depth, so a spark moves only in the plane.
        Tweens::MoveLocal(spark->transform(), {std::cos(a) * reach, std::sin(a) * reach, kFront - 0.02f},
                          0.6f)
            .SetEase(Ease::OutQuad);
        FadeOut(spark, 0.3f, 0.45f);
    }
    Destroy(root, kLife);
    return root;
}

}  // namespace

namespace CastlePrefabs {

void RegisterUpgradeEffects() {
    // Capturing by reference holds because kEffects has static storage and outlives the registered
    // callbacks.
    for (const EffectLook& e : kEffects) Resources::Register(e.resource, [&e] { return BuildEffect(e); });
}

}  // namespace CastlePrefabs
