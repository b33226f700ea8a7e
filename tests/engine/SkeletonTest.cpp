/*
 * Exercises skeleton playback from the track clock through events and completions to the pose,
 * then skins, file parsing and easing curves. Most tests create a walker, start an animation on
 * track 0, step a chosen amount of time and compare either the recorded log or the slot objects.
 * Frame steps are mostly 0.125 s, which floating point holds exactly, so a frame can end precisely
 * on an event and the order at such boundaries can be tested. The curve test needs no engine and
 * compares Curve::Apply with a slow numeric reference.
 */
#include <cmath>
#include <filesystem>

#include "SkeletonTestSupport.h"
#include "engine/time/Time.h"

// ---- time: completions and events ----

TEST_F(SkeletonTest, ALoopingAnimationCompletesOncePerLoopEvenWithLongFrames) {
    SkeletonAnimation* s = Walker();
    Record(s);
    s->SetAnimation(0, "run", true);  // 0.5 s, event "step" at 0.25
    Frames(16, kStep);                // 2 s: four loops
    EXPECT_EQ(Count("run:complete"), 4);
    EXPECT_EQ(Count("run:step"), 4);

    log.clear();
    // The track stands at exactly 2 s, a loop start. The next 1.25 s pass the step at 0.25, the
    // end at 0.5, the step at 0.75, the end at 1.0 and the step at 1.25. That last step falls
    // exactly on the end of the frame and still belongs to it.
    Frames(1, 1.25);  // one frame spanning two and a half loops
    EXPECT_EQ(log,
              (std::vector<std::string>{"run:step", "run:complete", "run:step", "run:complete", "run:step"}));
}

TEST_F(SkeletonTest, AOnceAnimationCompletesOnceAndHoldsItsLastFrame) {
    SkeletonAnimation* s = Walker();
    Record(s);
    s->SetAnimation(0, "attack", false);
    Frames(24, kStep);  // 3 s of a 1 s animation
    EXPECT_EQ(Count("attack:complete"), 1);
    EXPECT_EQ(Count("attack:attack"), 1);
    EXPECT_EQ(s->CurrentName(), "attack") << "the finished animation stays current";
    ASSERT_NE(s->GetCurrent(), nullptr);
    EXPECT_TRUE(s->GetCurrent()->IsComplete());
    // 3 s have passed, but the animation time stops at the 1 s length, so the pose stays on the
    // last frame.
    EXPECT_FLOAT_EQ(s->GetCurrent()->AnimationTime(), 1.0f);
}

TEST_F(SkeletonTest, EventsFireAtTheirTimeInScaledGameTime) {
    struct Case {
        float gameScale, ownScale;
        int framesToFire;  // frames of 0.125 s real time until "attack" at 0.375 fires; 0 = never
    };
    // Both scales multiply the 0.125 s step. At x2 a frame covers 0.25 s, so 0.375 is passed in
    // the second frame; at x0.5 it covers 0.0625 s, so the sixth frame lands on 0.375 exactly.
    // With the game at x0 time never advances and firedAt keeps its 0.
    for (const Case& c : {Case{1, 1, 3}, Case{2, 1, 2}, Case{1, 2, 2}, Case{1, 0.5f, 6}, Case{0, 1, 0}}) {
        Engine::Reset();
        // The log belongs to the fixture, not the engine, so Engine::Reset() does not empty it; an
        // event left from the previous case would count as fired in frame 1.
        log.clear();
        SkeletonAnimation* s = Walker();
        Record(s);
        s->timeScale = c.ownScale;
        s->SetAnimation(0, "attack", false);
        Time::timeScale = c.gameScale;
        int firedAt = 0;
        for (int f = 1; f <= 12 && !firedAt; ++f) {
            Frames(1, kStep);
            if (Count("attack:attack")) firedAt = f;
        }
        EXPECT_EQ(firedAt, c.framesToFire) << "game x" << c.gameScale << ", skeleton x" << c.ownScale;
    }
}

TEST_F(SkeletonTest, OnAWrapTheEndingLoopsEventsComeBeforeItsCompletionThenTheNextLoopsStart) {
    SkeletonAnimation* s = Walker();
    Record(s);
    s->SetAnimation(0, "edges", true);  // events at 0 and at 0.5, the whole length
    Frames(1, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"edges:start"}))
        << "an event at time 0 fires on the first update";
    // The track reaches 0.5 exactly, which is both the end of this loop and the start of the next.
    // The event at 0.5 comes first, then the completion, then the event at 0 of the new loop.
    Frames(1, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"edges:start", "edges:end", "edges:complete", "edges:start"}));
    // At 0.625 the second loop is 0.125 s old; its start event was already delivered in the frame
    // that wrapped.
    Frames(1, 0.125);
    EXPECT_EQ(log.size(), 4u) << "nothing fires twice";
}

TEST_F(SkeletonTest, EventCarriesItsValuesAndTheEntryItBelongsTo) {
    SkeletonAnimation* s = Walker();
    SkeletonEvent seen;
    TrackEntry entry;
    s->AddEventListener([&](const TrackEntry& e, const SkeletonEvent& ev) {
        // Both arguments are copied so that the values can be checked after the update that
        // delivered them.
        entry = e;
        seen = ev;
    });
    s->SetAnimation(0, "run", true);
    Frames(2, kStep);
    EXPECT_EQ(seen.name, "step");
    EXPECT_EQ(seen.intValue, 3);
    EXPECT_FLOAT_EQ(seen.floatValue, 1.5f);
    EXPECT_EQ(seen.stringValue, "left");
    EXPECT_EQ(entry.animationName, "run");
    EXPECT_EQ(entry.trackIndex, 0);
    EXPECT_TRUE(entry.loop);
}

// ---- SetAnimation ----

TEST_F(SkeletonTest, SetAnimationRestartsButSetAnimationIfDifferentKeepsTheRunningOne) {
    SkeletonAnimation* s = Walker();
    s->SetAnimation(0, "run", true);
    Frames(2, kStep);
    // The id tells one start of an animation from another, which the name cannot do when "run"
    // replaces "run".
    const uint64_t id = s->GetCurrent()->id;

    EXPECT_FALSE(s->SetAnimationIfDifferent(0, "run", false));
    EXPECT_EQ(s->GetCurrent()->id, id);
    EXPECT_FLOAT_EQ(s->GetCurrent()->trackTime, 0.25f);
    EXPECT_TRUE(s->GetCurrent()->loop) << "not even the loop flag changes";

    // Playing the same name again makes a new entry: another id, and the time back at 0.
    EXPECT_TRUE(s->SetAnimation(0, "run", true));
    EXPECT_NE(s->GetCurrent()->id, id);
    EXPECT_FLOAT_EQ(s->GetCurrent()->trackTime, 0.0f);

    EXPECT_TRUE(s->SetAnimationIfDifferent(0, "stand", true));
    EXPECT_EQ(s->CurrentName(), "stand");
    EXPECT_EQ(s->CurrentName(1), "") << "other tracks play nothing";
}

TEST_F(SkeletonTest, AnUnknownAnimationLogsOneLineAndTheTrackKeepsPlaying) {
    SkeletonAnimation* s = Walker();
    s->SetAnimation(0, "run", true);
    Frames(1, kStep);
    // Capturing starts only now, so lines logged while the walker was set up are not counted. The
    // six refused calls below may add one line between them.
    CaptureLog();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s->SetAnimation(0, "fly", true));
        EXPECT_FALSE(s->SetAnimationIfDifferent(0, "fly", true));
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"fly\""), std::string::npos);
    EXPECT_EQ(s->CurrentName(), "run");
    EXPECT_FLOAT_EQ(s->GetCurrent()->trackTime, 0.125f);
}

TEST_F(SkeletonTest, AListenerReplacingTheAnimationDropsWhatWasLeftOfTheOldOne) {
    // The chest: when "attack" completes, switch to "attack2" (here "edges" -> "stand").
    SkeletonAnimation* s = Walker();
    Record(s);
    s->AddCompleteListener([s](const TrackEntry& e) {
        if (e.animationName == "edges") s->SetAnimation(0, "stand", true);
    });
    s->SetAnimation(0, "edges", true);
    // 0.75 s covers one loop of 0.5 s and half of the next. The listener swaps the animation at
    // the completion, so the "start" event due at the beginning of the second loop belongs to a
    // replaced entry and must not be delivered.
    Frames(1, 0.75);  // wraps once, then would reach "start" of the second loop
    EXPECT_EQ(log, (std::vector<std::string>{"edges:start", "edges:end", "edges:complete"}));
    EXPECT_EQ(s->CurrentName(), "stand");
}

TEST_F(SkeletonTest, RemovedListenersAndListenersOfDestroyedOwnersAreNotCalled) {
    SkeletonAnimation* s = Walker();
    int kept = 0, removed = 0, orphaned = 0;
    GameObject* owner = GameObject::Create("hero");
    s->AddCompleteListener([&](const TrackEntry&) { ++kept; });
    const int id = s->AddCompleteListener([&](const TrackEntry&) { ++removed; });
    // The owner passed as second argument ties the listener to that object's life, so destroying
    // the object ends the calls without a RemoveListener.
    s->AddCompleteListener([&](const TrackEntry&) { ++orphaned; }, owner);
    s->SetAnimation(0, "run", true);
    Frames(4, kStep);
    s->RemoveListener(id);
    Destroy(owner);
    // Each batch of 4 frames is 0.5 s, one loop of "run". All three listeners hear the first
    // completion and only the first listener hears the second.
    Frames(4, kStep);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(orphaned, 1);
}

// ---- pose ----

TEST_F(SkeletonTest, TimelinesPoseBonesSlotsAndColours) {
    SkeletonAnimation* s = Walker();
    s->SetAnimation(0, "attack", false);
    Frames(3, kStep);  // t = 0.375
    GameObject* arm = s->FindSlotObject("arm");
    ASSERT_NE(arm, nullptr);
    // Linear translate 0 -> 1 over 0.5 s and scale 1 -> 3 over 1 s; the attachment sits 0.1 along.
    EXPECT_NEAR(arm->transform().localPosition.x, 0.2f + 0.75f + 0.1f * 1.75f, 1e-4f);
    // The arm bone is placed at (0.2, 0.3) from the body bone, which stands at y = 0.5. The
    // translation runs along x only, so y stays 0.5 + 0.3 = 0.8.
    EXPECT_NEAR(arm->transform().localPosition.y, 0.8f, 1e-4f);
    EXPECT_NEAR(arm->transform().localScale.x, 1.75f, 1e-4f);
    EXPECT_EQ(Slot(s, "arm")->sprite(), "stick");
    EXPECT_EQ(Slot(s, "flag")->sprite(), "flag")
        << "shown from 0.25; not in a skin, so the name is the sprite";

    Frames(3, kStep);  // t = 0.75: the stepped key holds 1, the arm is hidden from 0.625
    // The bone still moves while its slot shows nothing: the offset 0.2 plus the held translation
    // 1 gives 1.2.
    EXPECT_NEAR(s->BoneWorldPosition("arm")->x, 1.2f, 1e-4f);
    EXPECT_EQ(Slot(s, "arm")->sprite(), "");
    const Color body = Slot(s, "body")->color;
    EXPECT_NEAR(body.g, 0.25f, 1e-4f);
    EXPECT_NEAR(body.r, 1.0f, 1e-4f);

    s->color = {1, 1, 1, 0.5f};  // the death fade
    // The skeleton's tint is multiplied into the renderers during an update. The arm's slot has an
    // alpha of 128/255, so it ends at about 0.251, and it gets its colour although its sprite is
    // hidden.
    Frames(1, kStep);
    EXPECT_NEAR(Slot(s, "body")->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(Slot(s, "arm")->color.a, 0.5f * 128 / 255.0f, 1e-4f) << "tint times slot colour";
}

TEST_F(SkeletonTest, ChildBonesFollowTheirParentAndSlotsStackTowardsTheCamera) {
    SkeletonAnimation* s = Walker();
    s->SetAnimation(0, "run", true);
    Frames(2, kStep);  // body turned 45 degrees
    EXPECT_NEAR(s->FindSlotObject("body")->transform().localEulerAngles.z, 45.0f, 1e-3f);
    // r is both the sine and the cosine of 45 degrees. Turning the arm's offset (0.2, 0.3) gives
    // (0.2r - 0.3r, 0.2r + 0.3r), about (-0.071, 0.354), which is then added to the body bone at
    // (0, 0.5).
    const float r = std::sqrt(0.5f);
    const Vec3 arm = *s->BoneWorldPosition("arm");
    EXPECT_NEAR(arm.x, 0.2f * r - 0.3f * r, 1e-4f);
    EXPECT_NEAR(arm.y, 0.5f + 0.2f * r + 0.3f * r, 1e-4f);
    EXPECT_GT(s->FindSlotObject("body")->transform().localPosition.z,
              s->FindSlotObject("arm")->transform().localPosition.z);

    s->SetAnimation(0, "eased", false);
    // Easing shows only between keys. A linear turn that reaches 50 degrees at 0.5 s would stand
    // at 25 after 0.25 s, so a smaller angle proves that the curve was applied.
    Frames(2, kStep);
    EXPECT_LT(s->FindSlotObject("body")->transform().localEulerAngles.z, 25.0f) << "ease-in-out starts slow";
    Frames(2, kStep);
    EXPECT_NEAR(s->FindSlotObject("body")->transform().localEulerAngles.z, 50.0f, 0.1f);
}

TEST_F(SkeletonTest, NothingMovesWhileTheGameIsPaused) {
    SkeletonAnimation* s = Walker();
    Record(s);
    s->SetAnimation(0, "run", true);
    Frames(1, kStep);
    const float angle = s->FindSlotObject("body")->transform().localEulerAngles.z;
    Time::timeScale = 0;
    // One unpaused frame more would bring the track to 0.25 and fire "step", so the empty log
    // shows that events stop along with the pose.
    Frames(20, kStep);
    EXPECT_FLOAT_EQ(s->FindSlotObject("body")->transform().localEulerAngles.z, angle);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(s->GetCurrent()->trackTime, 0.125f);
}

// ---- skins and data ----

TEST_F(SkeletonTest, SkinsSwapAttachmentsAndFallBackToTheDefaultSkin) {
    SkeletonAnimation* s = Walker();
    EXPECT_EQ(Slot(s, "body")->sprite(), "box");
    ASSERT_TRUE(s->SetSkin("Red"));
    EXPECT_EQ(s->skinName(), "Red");
    EXPECT_EQ(Slot(s, "body")->sprite(), "box_red");
    EXPECT_EQ(Slot(s, "arm")->sprite(), "stick") << "not in \"Red\": from the default skin";
    Frames(1);
    EXPECT_NEAR(Slot(s, "body")->color.g, 128 / 255.0f, 1e-3f) << "the skin's attachment colour";

    CaptureLog();
    // A refused skin must leave the current one in place and say so in a single log line.
    EXPECT_FALSE(s->SetSkin("Blue"));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(s->skinName(), "Red");

    // Re-initialising with another skin rebuilds the slots in the setup pose.
    s->SetAnimation(0, "run", true);
    // An empty skin name selects the default skin. Initialize() also drops the running animation,
    // which is why CurrentName() is empty afterwards.
    ASSERT_TRUE(s->Initialize("walker", ""));
    EXPECT_EQ(s->skinName(), "default");
    EXPECT_EQ(s->CurrentName(), "");
    Frames(1);
    EXPECT_EQ(Slot(s, "body")->sprite(), "box");
    // Three children are one object each for "body", "arm" and "flag"; slot objects kept from
    // before the rebuild would raise the count.
    EXPECT_EQ(s->gameObject().transform().childCount(), 3) << "the old slot objects are gone";

    GameObject* g = GameObject::Create("red walker");
    auto* red = g->AddComponent<SkeletonAnimation>("walker", "Red");
    EXPECT_EQ(Slot(red, "body")->sprite(), "box_red");
    EXPECT_EQ(SkeletonData::Load("walker").get(), red->data()) << "one copy of the data, shared";
}

TEST_F(SkeletonTest, BrokenSkeletonFilesAreRefusedWithAClearMessage) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each text breaks one rule, and the message has to name the place or the key at fault. The
    // third case shows that a parent must be listed before its child: "b" exists, but only after
    // "a". The rotate case shows that key times may not go backwards, and it is the second key,
    // index 1, that gets reported. An event at 1 s does not fit a stated duration of 0.5 s.
    const Case cases[] = {
        {"{", "JSON"},
        {R"({"bones": []})", "bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "bones[0].parent"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "twice"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slots[0].bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "color"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "go.bones.a.rotate[1]"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"shear": []}}}}})", "shear"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"rotate": [{"curve": "bouncy"}]}}}}})",
         "curve"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"duration": 0.5, "events": [{"time": 1, "name": "e"}]}}})",
         "duration"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"events": [{"time": 1}]}}})", "name"},
        {R"({"bones": [{"name": "a"}], "skins": {"x": {"nope": {}}}})", "skins.x.nope"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from an earlier case cannot satisfy a later
        // one.
        std::string error;
        EXPECT_EQ(SkeletonData::Parse(c.json, "t", error), nullptr) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
    }
}

TEST_F(SkeletonTest, AMissingSkeletonIsLoggedOnceAndShowsNothing) {
    CaptureLog();
    GameObject* g = GameObject::Create("ghost");
    auto* s = g->AddComponent<SkeletonAnimation>("no_such_skeleton");
    // The second component asks for the same missing name. It must fail as well, but without a
    // second "not loaded" line.
    auto* again = GameObject::Create("ghost2")->AddComponent<SkeletonAnimation>("no_such_skeleton");
    EXPECT_FALSE(s->valid());
    EXPECT_FALSE(again->valid());
    EXPECT_FALSE(s->SetAnimation(0, "run", true));
    Frames(2);
    EXPECT_EQ(g->transform().childCount(), 0);
    int loadLines = 0;
    // Other lines may be logged too, for example by the refused SetAnimation, so only those with
    // both the name and "not loaded" are counted.
    for (const auto& l : lines)
        loadLines +=
            l.find("no_such_skeleton") != std::string::npos && l.find("not loaded") != std::string::npos;
    EXPECT_EQ(loadLines, 1);
    EXPECT_EQ(SkeletonData::Load("../secrets"), nullptr) << "names stay inside the skeletons folder";
}

TEST_F(SkeletonTest, EverySkeletonOfThePackageParses) {
    // These are the real asset files, not the fixtures, so LoadFile is given a full path instead
    // of a name looked up in the asset folder that SetUp chose.
    const std::filesystem::path dir = std::filesystem::path(OAK_TEST_FIXTURES) / "../../assets/skeletons";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        const auto data = SkeletonData::LoadFile(entry.path().string(), entry.path().stem().string(), error);
        EXPECT_NE(data, nullptr) << error;
        ++count;
    }
    // With no file in the folder the loop would check nothing and the test would pass, hence the
    // count.
    EXPECT_GT(count, 0);

    std::string error;
    auto demo = SkeletonData::LoadFile((dir / "demo.json").string(), "demo", error);
    ASSERT_NE(demo, nullptr) << error;
    for (const char* name : {"stand", "run", "attack"}) EXPECT_NE(demo->FindAnimation(name), nullptr) << name;
    ASSERT_EQ(demo->FindAnimation("attack")->events.size(), 1u);
    EXPECT_EQ(demo->FindAnimation("attack")->events[0].name, "attack");
}

// ---- curves ----

namespace {

/// Eased progress by plain bisection in double precision: the slow, obviously right answer.
double ReferenceEase(const Curve& c, double p) {
    // One coordinate of a cubic Bezier whose end points are fixed at 0 and 1: the term for the
    // start vanishes and the one for the end is just u cubed.
    auto bez = [](double a, double b, double u) {
        const double v = 1 - u;
        return 3 * v * v * u * a + 3 * v * u * u * b + u * u * u;
    };
    double lo = 0, hi = 1;
    // Finds the u at which x(u) equals p, then takes y at that u. Halving works because x never
    // decreases as long as cx1 and cx2 lie in 0..1, as they do in every case below; the y values
    // may overshoot freely. For ease in-out and p = 0.5 the search settles at u = 0.5, where y is
    // 0.5 too.
    for (int i = 0; i < 60; ++i) {
        const double u = (lo + hi) / 2;
        if (bez(c.cx1, c.cx2, u) < p)
            lo = u;
        else
            hi = u;
    }
    return bez(c.cy1, c.cy2, (lo + hi) / 2);
}

}  // namespace

TEST(SkeletonCurve, BezierEasesMatchABisectionOverTheWholeCurve) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
    };
    // Most of these curves are hard to invert because x hardly changes with u somewhere while y
    // does. For "vertical start" x is u cubed and y is 1 - (1 - u) cubed, so p = 0.001 means u =
    // 0.1 and already y = 0.271. A small error in u there becomes a visible error in the result.
    const Case cases[] = {
        {"ease in-out", 0.42f, 0, 0.58f, 1},
        {"ease out", 0, 0, 0.58f, 1},
        {"vertical start", 0, 1, 0, 1},
        {"flat in x at both ends", 1, 0, 0, 1},
        {"flat in x, steep in y", 0.05f, 2.5f, 1, -1.0f},
        {"overshoot both ways", 0.68f, -0.55f, 0.27f, 1.55f},
        {"far overshoot", 0, 3, 1, -2},
        {"x flat at the end, y steep", 0.97f, -1.0f, 1, -1.9f},
    };
    for (const Case& k : cases) {
        Curve c;
        c.type = Curve::Type::Bezier;
        c.cx1 = k.x1;
        c.cy1 = k.y1;
        c.cx2 = k.x2;
        c.cy2 = k.y2;
        // Only the largest error of a curve is kept, with its position, so a bad curve gives one
        // failure instead of thousands.
        double worst = 0;
        float at = 0;
        for (int i = 0; i <= 4000; ++i) {
            const float p = static_cast<float>(i) / 4000;
            const double e = std::fabs(c.Apply(p) - ReferenceEase(c, p));
            if (e > worst) {
                worst = e;
                at = p;
            }
        }
        EXPECT_LT(worst, 1e-3) << k.what << " at p = " << at;
        // The ends are compared exactly, not within the tolerance, so that an eased stretch starts
        // and finishes precisely on its key values.
        EXPECT_EQ(c.Apply(0), 0) << k.what;
        EXPECT_EQ(c.Apply(1), 1) << k.what;
    }
}
