/*
 * Tests coroutines, delayed invokes and the random generator against a clock that is stepped by
 * hand. A frame is 1/60 s, so each wait is turned into a number of frames and checked on both
 * sides of the moment it should end where that matters. Small behaviours record their progress in
 * a counter, which the tests read between frames. Time scale, random seed and random script are
 * global state, so the tests set them explicitly.
 */
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/time/Random.h"
#include "engine/time/Routine.h"

namespace {
// A behaviour whose routines leave their progress in stage, so a test can tell which wait a
// routine has reached.
struct Waiter : Behaviour {
    int stage = 0;
    double resumedAt = -1;
    Routine WaitThenMark(float s) {
        stage = 1;
        co_await WaitSeconds(s);
        stage = 2;
        resumedAt = Time::timeExact;
    }
    Routine Steps() {
        for (int i = 0; i < 3; ++i) {
            // The count goes up before each wait: 1 as soon as the routine starts, then 2 and 3 on
            // the following frames.
            ++stage;
            co_await NextFrame();
        }
    }
    Routine Parent(float s) {
        // The child runs on the same object and writes the same stage: 1 while it waits, 2 when it
        // is done, then 10 once the parent goes on.
        co_await StartCoroutine(WaitThenMark(s));
        stage = 10;
    }
};
}  // namespace

class TimeTest : public EngineTest {};

TEST_F(TimeTest, RoutineRunsAtOnceUpToItsFirstWait) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitThenMark(1.0f));
    EXPECT_EQ(w->stage, 1);
}

TEST_F(TimeTest, WaitSecondsFollowsTheTimeScale) {
    struct Case {
        float scale;
        int framesBefore;  // frames after which it must still wait
    };
    // 0.5 s at 60 frames a second: 30 frames at x1, 15 at x2.
    for (Case c : {Case{1.0f, 29}, Case{2.0f, 14}}) {
        Engine::Reset();
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        Time::timeScale = c.scale;
        w->StartCoroutine(w->WaitThenMark(0.5f));
        // Stopping one frame short and then adding a single frame catches a wait that ends too
        // early as well as one that ends too late.
        Frames(c.framesBefore);
        EXPECT_EQ(w->stage, 1) << "scale " << c.scale;
        Frames(1);
        EXPECT_EQ(w->stage, 2) << "scale " << c.scale;
    }
}

TEST_F(TimeTest, PauseFreezesWaitsAndInvokes) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    int fired = 0;
    w->StartCoroutine(w->WaitThenMark(0.1f));
    w->Invoke("Fire", 0.1f, [&] { ++fired; });
    Time::timeScale = 0;
    // 600 frames are 10 s of real time, a hundred times the 0.1 s wait, yet none of it may count.
    Frames(600);
    EXPECT_EQ(w->stage, 1);
    EXPECT_EQ(fired, 0);
    Time::timeScale = 1;
    Frames(6);
    EXPECT_EQ(w->stage, 2);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimeTest, NextFrameAndChildRoutines) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Steps());
    EXPECT_EQ(w->stage, 1);
    Frames(1);
    EXPECT_EQ(w->stage, 2);
    // More frames than the routine needs: it ends after its third wait and stage must not pass 3.
    Frames(5);
    EXPECT_EQ(w->stage, 3);

    auto* p = GameObject::Create("p")->AddComponent<Waiter>();
    p->StartCoroutine(p->Parent(0.05f));
    Frames(2);
    EXPECT_EQ(p->stage, 1);
    // A parent that resumed only in the next frame would leave stage at the child's 2 here.
    Frames(1);  // child finishes at 0.05 s; the parent resumes in the same routine phase
    EXPECT_EQ(p->stage, 10);
}

TEST_F(TimeTest, RoutinesEndWithTheirOwner) {
    auto* a = GameObject::Create("a")->AddComponent<Waiter>();
    auto* b = GameObject::Create("b")->AddComponent<Waiter>();
    auto* c = GameObject::Create("c")->AddComponent<Waiter>();
    for (Waiter* w : {a, b, c}) w->StartCoroutine(w->WaitThenMark(0.1f));
    Destroy(&a->gameObject());
    b->gameObject().SetActive(false);  // deactivating the object stops its routines
    c->SetEnabled(false);              // disabling only the component does not
    Frames(30);
    // The second run of 0.5 s shows that b's routine was ended, not paused: activating the object
    // again does not bring it back.
    b->gameObject().SetActive(true);
    Frames(30);
    EXPECT_EQ(b->stage, 1);
    EXPECT_EQ(c->stage, 2);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST_F(TimeTest, StopCoroutineFromInsideAndOutside) {
    struct SelfStopper : Behaviour {
        Coroutine self;
        int after = 0;
        Routine Body() {
            co_await NextFrame();
            // The routine is still executing when it stops itself, so the stop has to show at the
            // next wait: nothing after that wait may run.
            StopCoroutine(self);
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    // The body runs at once up to its first wait, before this assignment takes place. That opening
    // NextFrame() is what guarantees that self is set when the body uses it.
    s->self = s->StartCoroutine(s->Body());
    Frames(5);
    EXPECT_EQ(s->after, 0);
    EXPECT_FALSE(s->self.IsRunning());

    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    Coroutine c = w->StartCoroutine(w->WaitThenMark(0.1f));
    w->StopCoroutine(c);
    Frames(30);
    EXPECT_EQ(w->stage, 1);
}

TEST_F(TimeTest, InvokeCancelAndReplace) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    std::vector<int> fired;
    w->Invoke("Restore", 0.5f, [&] { fired.push_back(1); });
    Frames(15);
    // "schedule after t, replacing a pending one"
    w->CancelInvoke("Restore");
    w->Invoke("Restore", 0.5f, [&] { fired.push_back(2); });
    EXPECT_TRUE(w->IsInvoking("Restore"));
    // 15 + 29 frames are about 0.73 s after the first Invoke, so the cancelled call, due at 0.5 s,
    // would have shown up by now. The new one is due 30 frames after its own start.
    Frames(29);
    EXPECT_TRUE(fired.empty());
    Frames(1);
    EXPECT_EQ(fired, std::vector<int>{2});
    EXPECT_FALSE(w->IsInvoking("Restore"));

    int repeats = 0;
    w->InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++repeats; });
    Frames(60);
    // Without a name every pending invoke is cancelled; the further second of frames must add no
    // tick.
    w->CancelInvoke();
    Frames(60);
    EXPECT_EQ(repeats, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0 s
}

TEST_F(TimeTest, RandomBoundsAndDeterminism) {
    Random::InitState(7);
    std::vector<float> first;
    bool sawLo = false, sawHiMinus1 = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        sawLo |= v == 0;
        sawHiMinus1 |= v == 4;
        const float f = Random::Range(-1.0f, 1.0f);
        // The first ten pairs are kept, integer at the even index and float at the odd one. The
        // replay has to draw in the same order because both kinds take their numbers from one
        // sequence.
        if (i < 10) {
            first.push_back(static_cast<float>(v));
            first.push_back(f);
        }
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLo && sawHiMinus1);
    // An empty range gives its lower bound. The generator is seeded again afterwards, so this draw
    // cannot disturb the replay.
    EXPECT_EQ(Random::Range(3, 3), 3);
    Random::InitState(7);
    for (size_t i = 0; i < first.size(); i += 2) {
        EXPECT_EQ(Random::Range(0, 5), static_cast<int>(first[i]));
        EXPECT_EQ(Random::Range(-1.0f, 1.0f), first[i + 1]);
    }

    Random::Script({4.9, 0.25, 99});
    // An integer range drops the fraction, so 4.9 becomes 4. The upper bound is exclusive, so 99
    // is clamped to 4 as well, not to 5.
    EXPECT_EQ(Random::Range(0, 5), 4);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Random::Range(0, 5), 4) << "scripted values clamp into the range";
    Random::ClearScript();
}

TEST_F(TimeTest, WaitUntilKeepsWhatItsPredicateCaptures) {
    // A temporary awaiter must not release what the predicate holds (GCC 12 destroys some
    // co_await temporaries twice).
    struct Holder : Behaviour {
        std::weak_ptr<int> seen;
        bool done = false;
        Routine Wait(std::shared_ptr<int> flag) {
            seen = flag;
            // The predicate refers to the parameter, which lives in the coroutine's own frame and
            // so survives the wait; the capture adds no reference of its own.
            co_await WaitUntil([&flag] { return *flag == 1; });
            done = true;
        }
    };
    auto flag = std::make_shared<int>(0);
    auto* h = GameObject::Create("h")->AddComponent<Holder>();
    h->StartCoroutine(h->Wait(flag));
    Frames(3);
    EXPECT_EQ(flag.use_count(), 2) << "the routine's parameter holds one reference";
    *flag = 1;
    Frames(1);
    EXPECT_TRUE(h->done);
    // Once the routine has finished, its frame and the parameter in it are gone, which leaves only
    // the test's own reference.
    EXPECT_EQ(flag.use_count(), 1);
}
