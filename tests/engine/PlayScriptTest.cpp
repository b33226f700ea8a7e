// Play scripts: the parser, what `tap NAME` presses and when, and recordings read back.
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/PlayScript.h"
#include "engine/input/UiPicking.h"
#include "engine/ui/UiJournal.h"
#include "engine/ui/UiPanel.h"

namespace {

struct Line {
    const char* text;
    const char* error;  // empty: parses
};

// Parses a script that is expected to be good, with battle-end as a known event. A failure is
// reported but does not stop the test, so the caller goes on with whatever was parsed.
PlayScriptFile Parsed(const std::string& text) {
    PlayScriptFile f;
    std::string error;
    EXPECT_TRUE(PlayScript::Parse(text, f, error, {"battle-end"})) << error;
    return f;
}

// Makes a clickable object that appends its own name to the log when tapped. The callback holds
// the log by reference, so the log has to outlive the object.
ClickArea* Area(const std::string& name, Vec3 at, Vec2 size, std::vector<std::string>& log,
                GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = at;
    auto* a = g->AddComponent<ClickArea>();
    a->size = size;
    a->onClick = [&log](GameObject& tapped) { log.push_back(tapped.name); };
    return a;
}

}  // namespace

TEST(PlayScriptParse, GoodAndBadLines) {
    // Messages are compared in full, so wording, line number and quoted text are all fixed by this
    // table. A tap name may contain a space, but text with a comma is read as a point, so "10,x"
    // fails instead of being taken as a name.
    const std::vector<Line> lines = {
        {"wait 1.5", ""},
        {"  wait 0   # a comment", ""},
        {"tap btnNext", ""},
        {"tap Main Camera", ""},
        {"tap 640,360", ""},
        {"tap 12.5,-3", ""},
        {"drag 100,200 300,400 0.5", ""},
        {"press 1,2", ""},
        {"move 3,4", ""},
        {"release 5,6", ""},
        {"at 120", ""},
        {"until scene:GamePlay", ""},
        {"until battle-end", ""},
        {"key Escape", ""},
        {"key Back", ""},
        {"key F9", ""},
        {"key", "line 1: key expects a key name (Escape, Back, Return, ...)"},
        {"key Banana", "line 1: key expects a key name (Escape, Back, Return, Space, Left, Right, Up, Down, "
                       "PageUp, PageDown, Home, End, F3, F9), got \"Banana\""},
        {"jump 3", "line 1: unknown command \"jump\""},
        {"wait", "line 1: wait expects seconds"},
        {"wait soon", "line 1: wait expects seconds, got \"soon\""},
        {"wait -1", "line 1: wait expects seconds, got \"-1\""},
        {"wait 1e9", "line 1: wait expects seconds, got \"1e9\""},
        {"wait 1 2", "line 1: wait expects seconds"},
        {"tap", "line 1: tap expects NAME or X,Y"},
        {"tap 10,x", "line 1: tap expects NAME or X,Y, got \"10,x\""},
        {"drag 1,2 3,4", "line 1: drag expects X1,Y1 X2,Y2 S"},
        {"drag 1,2 3 4", "line 1: drag expects a point X,Y, got \"3\""},
        {"drag 1,2 3,4 later", "line 1: drag expects seconds, got \"later\""},
        {"press 10", "line 1: press expects X,Y, got \"10\""},
        {"release", "line 1: release expects X,Y"},
        {"at -4", "line 1: at expects a frame number, got \"-4\""},
        {"at 1.5", "line 1: at expects a frame number, got \"1.5\""},
        {"until", "line 1: until expects scene:NAME or battle-end"},
        {"until scene:", "line 1: until expects scene:NAME or battle-end, got \"scene:\""},
        {"until dawn", "line 1: until expects scene:NAME or battle-end, got \"dawn\""},
        {"option seed 7", "line 1: option expects FLAG [VALUE], such as option --seed 7"},
    };
    for (const Line& l : lines) {
        PlayScriptFile f;
        std::string error;
        const bool ok = PlayScript::Parse(l.text, f, error, {"battle-end"});
        // An empty error column means the line must parse. The same column then also demands that
        // a successful parse leaves the error text empty.
        EXPECT_EQ(ok, std::string(l.error).empty()) << l.text;
        EXPECT_EQ(error, l.error) << l.text;
    }
}

TEST(PlayScriptParse, OptionsOnlyAtTheTopAndLinesAreCounted) {
    const PlayScriptFile f = Parsed("# header\noption --seed 7\n\noption --autoplay\ntap 1,2\n");
    ASSERT_EQ(f.options.size(), 2u);
    EXPECT_EQ(f.options[0].line, 2);
    EXPECT_EQ(f.options[0].args, (std::vector<std::string>{"--seed", "7"}));
    EXPECT_EQ(f.options[1].args, (std::vector<std::string>{"--autoplay"}));
    ASSERT_EQ(f.commands.size(), 1u);
    EXPECT_EQ(f.commands[0].line, 5);
    EXPECT_EQ(f.commands[0].kind, PlayCommand::Kind::TapAt);
    EXPECT_EQ(f.commands[0].from, (Vec2{1, 2}));

    PlayScriptFile bad;
    std::string error;
    // The option is well formed, and only the wait before it makes it an error. The list of events
    // may be left out when a script uses none.
    EXPECT_FALSE(PlayScript::Parse("wait 1\noption --seed 7\n", bad, error));
    EXPECT_EQ(error, "line 2: option is allowed only at the top of the script");
    EXPECT_FALSE(PlayScript::Load("/nonexistent/script.play", bad, error));
    EXPECT_EQ(error, "/nonexistent/script.play: cannot read the file");
}

// Runs scripts against a scene with a camera. Prefab registrations and the panel journal are
// cleared before each test, so that names and open panels from one test cannot show up in the
// next. The log collects the names of tapped areas in order.
class PlayScriptRun : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        MakeCamera();
        Resources::ClearForTests();
        UiJournal::Clear();
    }
    // Runs the player before each frame until it is done or has failed (bounded).
    void Play(PlayScriptPlayer& p, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !p.finished() && !p.failed(); ++i) {
            p.BeforeFrame();
            // BeforeFrame can itself finish or fail the run. Stopping here, before another frame
            // is run, keeps Time::frameCount exact for the tests that compare it.
            if (p.finished() || p.failed()) break;
            Frames();
        }
    }
    std::vector<std::string> log_;
};

TEST_F(PlayScriptRun, TapNamePressesTheNearestReachableAreaOfThatName) {
    // Two overlapping "btnOk": the nearer one takes the tap; one hidden under a shield does not
    // count, even though it is nearer than the far one.
    Area("btnOk", {0, 0, 5}, {2, 2}, log_);
    // The two areas overlap between x -0.5 and 1, and the smaller z is the nearer one.
    ClickArea* near = Area("btnOk", {0.5f, 0, 1}, {2, 2}, log_);
    ASSERT_EQ(UiPicking::TapTarget("btnOk"), near);

    Area("btnCovered", {4, 0, 3}, {1, 1}, log_);
    // The shield at z = 2 covers x 2.5 to 5.5, in front of the whole button at z = 3, which spans
    // 3.5 to 4.5. With no reachable area of that name the target is null.
    Area("Shield", {4, 0, 2}, {3, 3}, log_);
    EXPECT_EQ(UiPicking::TapTarget("btnCovered"), nullptr);

    PlayScriptPlayer p(Parsed("tap btnOk\ntap 640,360\n"), kFrame);
    Play(p);
    ASSERT_TRUE(p.finished()) << p.error();
    // The log holds names only and cannot tell the two areas apart; the TapTarget check above
    // settles which one is chosen.
    EXPECT_EQ(log_, (std::vector<std::string>{"btnOk", "btnOk"}));
    // The target standing still for a frame, press, release, then the next tap: five frames.
    EXPECT_EQ(Time::frameCount, 5u);
}

TEST_F(PlayScriptRun, KeyIsDownForOneFrameAndUpTheNext) {
    PlayScriptPlayer p(Parsed("key Back\nkey Return\n"), kFrame);
    std::vector<std::string> seen;
    // The loop is written out here because the key state has to be read after every frame. The
    // limit of ten frames keeps a stuck script from running on.
    for (int i = 0; i < 10 && !p.finished(); ++i) {
        p.BeforeFrame();
        Frames();
        // `key Back` arrives as KeyCode::Escape. An edge that was reported in two frames would add
        // a second entry and fail the comparison below.
        if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back("escape down");
        if (Input::GetKeyUp(KeyCode::Escape)) seen.push_back("escape up");
        if (Input::GetKeyDown(KeyCode::Return)) seen.push_back("return down");
    }
    ASSERT_TRUE(p.finished()) << p.error();
    EXPECT_EQ(seen, (std::vector<std::string>{"escape down", "escape up", "return down"}));
}

TEST_F(PlayScriptRun, TapWaitsForAPanelToFinishOpening) {
    Resources::Register("Test/panel", [] {
        GameObject* root = GameObject::Create("panel");
        GameObject::Create("Body", root);
        return root;
    });
    // Instantiating through Resources ties the object to its registered name: the journal lists
    // "Test/panel", not the object's own name "panel".
    GameObject* panel = Resources::Instantiate("Test/panel");
    GameObject* body =
        panel->transform().Find("Body") ? &panel->transform().Find("Body")->gameObject() : nullptr;
    ASSERT_NE(body, nullptr);
    // The button is a child of the body, so it grows and shifts with it while the panel opens. A
    // press made too early would aim at a place the button then leaves.
    ClickArea* button = Area("btnclose", {2, 1, -0.1f}, {1, 0.6f}, log_, body);
    UiPanel::Open(*body);
    EXPECT_EQ(UiJournal::OpenPanels(), (std::vector<std::string>{"Test/panel"}));

    PlayScriptPlayer p(Parsed("tap btnclose\n"), kFrame);
    uint64_t pressedAt = 0;
    // Only the first press is kept. The lambda refers to a local variable, so the listener is
    // taken off again right after the run.
    Input::SetPointerListener([&](uint64_t frame, Input::PointerAction a, Vec2) {
        if (a == Input::PointerAction::Press && pressedAt == 0) pressedAt = frame;
    });
    Play(p);
    Input::SetPointerListener(nullptr);
    ASSERT_TRUE(p.finished()) << p.error();
    EXPECT_EQ(log_, (std::vector<std::string>{"btnclose"}));
    // The body scales for 0.5 s (30 frames): the press comes after, at the button's final place.
    EXPECT_GE(pressedAt, 30u);
    // The upper bound matters as well: the tap may not linger more than two frames after the panel
    // has stopped.
    EXPECT_LE(pressedAt, 32u);
    EXPECT_EQ(button->transform().lossyScale().x, 1.0f);
}

TEST_F(PlayScriptRun, NothingToTapFailsAfterTenSecondsOfFrames) {
    PlayScriptPlayer p(Parsed("wait 0.5\n\ntap btnMissing\n"), kFrame);
    Play(p);
    ASSERT_TRUE(p.failed());
    EXPECT_EQ(p.error(), "input: line 3: nothing named btnMissing to tap");
    // At 60 frames a second the wait takes 30 frames and the ten seconds of looking take 600, with
    // two frames of tolerance.
    EXPECT_NEAR(static_cast<double>(Time::frameCount), 30 + 600, 2);
}

TEST_F(PlayScriptRun, RecordingReplaysThePointerExactly) {
    // A drag and a tap recorded as raw events read back as the same events on the same frames.
    Engine::Shutdown();
    ASSERT_TRUE(RenderModule::Install(true, width_, height_));
    MakeCamera();
    std::string recorded;
    {
        // The recorder is not handed to the player; it picks up the input by itself while it is
        // alive. The block ends its life before the engine is shut down and a second recorder is
        // made.
        InputRecorder recorder(std::vector<std::vector<std::string>>{{"--seed", "4"}});
        PlayScriptPlayer p(Parsed("wait 0.1\ndrag 100,100 200,150.5 0.1\ntap 33.25,44\n"), kFrame);
        Play(p);
        ASSERT_TRUE(p.finished());
        // The total frame count is passed in because the replay is expected to last exactly as
        // long as the first run.
        recorded = recorder.Text(Time::frameCount);
    }
    EXPECT_NE(recorded.find("option --seed 4\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("press 100,100\n"), std::string::npos) << recorded;
    // The fraction has to survive in the text, or the replayed pointer would land somewhere else.
    EXPECT_NE(recorded.find("release 33.25,44\n"), std::string::npos) << recorded;
    const uint64_t framesFirst = Time::frameCount;

    PlayScriptFile replay = Parsed(recorded);
    // The wait, drag and tap of the first script come back as single pointer events tied to frame
    // numbers, so the replay no longer has to look for targets or work out durations.
    for (const auto& c : replay.commands)
        EXPECT_TRUE(c.kind == PlayCommand::Kind::At || c.kind == PlayCommand::Kind::Press ||
                    c.kind == PlayCommand::Kind::Move || c.kind == PlayCommand::Kind::Release);
    // Shutting down and installing again makes both runs start from the same frame count, so a
    // frame number in the recording means the same moment in the replay.
    Engine::Shutdown();
    ASSERT_TRUE(RenderModule::Install(true, width_, height_));
    MakeCamera();
    std::string again;
    {
        InputRecorder recorder(std::vector<std::vector<std::string>>{{"--seed", "4"}});
        PlayScriptPlayer p(replay, kFrame);
        Play(p);
        ASSERT_TRUE(p.finished());
        again = recorder.Text(Time::frameCount);
    }
    EXPECT_EQ(Time::frameCount, framesFirst);
    // Recording the replay must give the same text again, so events, positions and frames are all
    // compared at once.
    EXPECT_EQ(again, recorded);
}

TEST_F(PlayScriptRun, OpenPanelsAreListedOldestFirstAndSettleWhenTheirAnimationsEnd) {
    // Registers a prefab with a Body child, makes one instance and returns that child, since the
    // body is what UiPanel::Open takes. The scene owns the object.
    auto panel = [](const std::string& name) {
        Resources::Register(name, [] {
            GameObject* root = GameObject::Create("root");
            GameObject::Create("Body", root);
            return root;
        });
        GameObject* root = Resources::Instantiate(name);
        return &root->transform().Find("Body")->gameObject();
    };
    GameObject* first = panel("Test/first");
    UiPanel::Open(*first);
    Resources::Instantiate("Test/first")->name = "not opened";  // a prefab that never opens is no panel
    GameObject* second = panel("Test/second");
    UiPanel::Open(*second);
    EXPECT_EQ(UiJournal::OpenPanels(), (std::vector<std::string>{"Test/first", "Test/second"}));
    // No frame has run since the panels were opened, so their opening animations are still
    // pending.
    EXPECT_FALSE(UiPanel::OpenPanelsSettled());

    // A star filling inside the second panel keeps it unsettled after the bodies stop.
    GameObject* star = GameObject::Create("Star", second);
    // The star takes 1 s, or 60 frames, while a body opens in 30. After 32 frames the bodies rest
    // but the star still grows, and after 62 it is done too.
    Tweens::Scale(star->transform(), 1.0f, 1.0f);
    Tweens::Scale(GameObject::Create("Spinner", first)->transform(), 2.0f, 1.0f)
        .SetLoops(-1);  // loops forever
    Frames(32);
    // AnyMoving leaves out the star and the spinner, which are both still running.
    // OpenPanelsSettled does wait for the star, because it lies inside an open panel and will end.
    EXPECT_FALSE(UiPanel::AnyMoving());
    EXPECT_FALSE(UiPanel::OpenPanelsSettled());
    Frames(30);
    EXPECT_TRUE(UiPanel::OpenPanelsSettled()) << "a tween that never ends does not count";

    // A closing panel stays listed until it is gone.
    UiPanel::Close(first->transform().parent()->gameObject(), *first, nullptr);
    // After 10 frames the closing animation is still under way, and 25 frames later the panel must
    // have left the list.
    Frames(10);
    EXPECT_EQ(UiJournal::OpenPanels().size(), 2u);
    Frames(25);
    EXPECT_EQ(UiJournal::OpenPanels(), (std::vector<std::string>{"Test/second"}));
}

TEST_F(PlayScriptRun, UntilGivesUpAfterSixHundredSecondsOfFrames) {
    bool ready = false;
    // The event check reads the flag by reference, so setting it later is what lets the `until`
    // end.
    PlayScriptPlayer waits(Parsed("until battle-end\nwait 0.1\n"), kFrame,
                           [&ready](const std::string& e) { return e == "battle-end" && ready; });
    // A hundred frames pass with the event unmet, which the player has to sit through without
    // failing.
    for (int i = 0; i < 100; ++i) {
        waits.BeforeFrame();
        Frames();
    }
    ready = true;
    Play(waits);
    EXPECT_TRUE(waits.finished()) << waits.error();

    PlayScriptPlayer never(Parsed("\nuntil scene:Elsewhere\n"), kFrame);
    // 600 s at 60 frames a second is 36000 frames. The usual limit of 2000 would end the loop long
    // before that, so 40000 leaves room for the player itself to give up.
    Play(never, 40000);
    ASSERT_TRUE(never.failed());
    EXPECT_EQ(never.error(), "input: line 2: scene:Elsewhere not reached within 600 s");
}
