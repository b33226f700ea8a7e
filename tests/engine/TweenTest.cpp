/*
 * Steps a clock by known amounts and compares transforms, integers and callback counts with values
 * worked out by hand. The fixture tests build their objects, start tweens through Tweens, run some
 * frames and then read the result. Unless a step is passed to Frames, a frame is 1/60 s,
 * multiplied by Time::timeScale. A frame count and the value expected after it therefore belong
 * together and have to be changed together.
 */
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class TweenTest : public EngineTest {};

TEST(Ease, SampleValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The Back rows follow 2.70158t³ - 1.70158t². At 0.5 that is 0.3376975 - 0.425395 =
    // -0.0876975, a dip below the start. OutBack is the mirror, 1 - InBack(1 - t), hence 1.0876975
    // at 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 1.0f, 1.0f},       {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InBack, 1.0f, 1.0f},        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.0f, 0.0f},       {Ease::OutBack, 0.8f, 1.0464506f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST_F(TweenTest, MoveReadsStartOnFirstUpdateAndUsesGameTime) {
    GameObject* g = GameObject::Create("g");
    Tweens::Move(g->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    g->transform().localPosition = {2, 0, 0};  // after creation: still the start value
    Time::timeScale = 2;
    Frames(15);  // 0.5 s of game time
    // Half-way from 2 to 10 is 2 + 8 × 0.5 = 6. A start read at creation, when x was 0, would give
    // 5.
    EXPECT_NEAR(g->transform().position().x, 6, 1e-4);
    Time::timeScale = 0;
    Frames(10);
    EXPECT_NEAR(g->transform().position().x, 6, 1e-4);
}

TEST_F(TweenTest, CompleteFiresOnceAndJumpsToTheEnd) {
    GameObject* g = GameObject::Create("g");
    int completions = 0;
    Tween t = Tweens::Scale(g->transform(), 1.0f, 0.5f).OnComplete([&] { ++completions; });
    g->transform().localScale = {0.1f, 0.1f, 0.1f};
    Frames(1);
    t.Complete();
    // The second call meets a finished tween and must not run the callback again; the 60 frames
    // after it would expose a late one.
    t.Complete();
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(g->transform().localScale.x, 1.0f);
    EXPECT_FALSE(t.IsActive());

    Tween forever = Tweens::Rotate(g->transform(), {0, 0, 360}, 1.0f).SetLoops(-1);
    forever.Complete();
    EXPECT_TRUE(forever.IsActive()) << "Complete does nothing on an infinite tween";
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int done = 0;
    Tweens::MoveLocal(a->transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnComplete([&] { ++done; });
    Tweens::MoveLocal(b->transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    Frames(45);  // 0.75 s: a is half-way through cycle 2, b half-way back
    EXPECT_NEAR(a->transform().localPosition.x, 0.5f, 1e-3);
    EXPECT_NEAR(b->transform().localPosition.x, 0.5f, 1e-3);
    Frames(10);  // 0.9167 s
    EXPECT_NEAR(a->transform().localPosition.x, 0.8333f, 1e-3);
    EXPECT_NEAR(b->transform().localPosition.x, 0.1667f, 1e-3);
    Frames(35);  // 1.5 s
    EXPECT_FLOAT_EQ(a->transform().localPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(b->transform().localPosition.x, 0.0f) << "an even yoyo ends where it began";
    // One completion for each tween, not for each cycle: a ends after 3 × 0.5 s, b after 2 × 0.5
    // s.
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, TweensDieWithTheirTarget) {
    GameObject* g = GameObject::Create("g");
    int completions = 0;
    Tweens::MoveLocal(g->transform(), {1, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    Destroy(g);
    // One second is twice the tween's length, so a tween that outlived its target would have
    // completed by now.
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, IntTweenRoundsHalfToEven) {
    GameObject* g = GameObject::Create("g");
    std::vector<int> seen;
    int value = 0;
    // Linear 0 → 4 over 4 frames of 0.25 s: 1, 2, 3, 4 — and halves in between at 8 frames.
    Tweens::Int(*g, [&] { return value; }, [&](int v) { value = v; seen.push_back(v); }, 5, 1.0f).SetEase(Ease::Linear);
    // The step 2.5 tells the rounding rules apart: half to even gives 2, half away from zero would
    // give 3. The setter runs on each frame even when the rounded value repeats, which is why 1, 2
    // and 4 appear twice.
    Frames(8, 0.125);
    // 0.625, 1.25, 1.875, 2.5, 3.125, 3.75, 4.375, 5
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3, 4, 4, 5}));
}

TEST_F(TweenTest, DelayRotationBeyond360AndJump) {
    GameObject* g = GameObject::Create("g");
    Tweens::Rotate(g->transform(), {0, 0, 720}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(30);
    EXPECT_NEAR(g->transform().localEulerAngles.z, 0.0f, 1e-3);
    Frames(30);
    // Half of 720 after the delay. One frame turns 12 degrees, so the tolerance of 0.5 still
    // catches a delay that is a frame out.
    EXPECT_NEAR(g->transform().localEulerAngles.z, 360.0f, 0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(g->transform().localEulerAngles.z, 720.0f);

    GameObject* j = GameObject::Create("j");
    Tweens::Jump(j->transform(), {4, 0, 0}, 1.0f, 2, 1.0f);
    Frames(15);  // a quarter: top of the first hop
    EXPECT_NEAR(j->transform().position().x, 1.0f, 1e-3);
    EXPECT_NEAR(j->transform().position().y, 1.0f, 1e-3);
    Frames(15);
    EXPECT_NEAR(j->transform().position().y, 0.0f, 1e-3);
    Frames(30);
    EXPECT_FLOAT_EQ(j->transform().position().x, 4.0f);
}
