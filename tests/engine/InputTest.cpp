// Pointer, touch and key state, and UI picking through injected events.
#include "RenderFixture.h"
#include "engine/input/ClickArea.h"
#include "engine/input/UiPicking.h"

namespace {
// Collects the names of tapped objects in the order their handlers ran.
struct Tapped {
    std::vector<std::string> names;
};

ClickArea* Area(const std::string& name, Vec3 at, Vec2 size, Tapped& log) {
    GameObject* g = GameObject::Create(name);
    g->transform().localPosition = at;
    auto* a = g->AddComponent<ClickArea>();
    a->size = size;
    // Holds a reference to the log, so the log must outlive every tap on this area.
    a->onClick = [&log](GameObject& tapped) { log.names.push_back(tapped.name); };
    return a;
}
}  // namespace

using InputTest = PresentationTest;

TEST_F(InputTest, MouseIsTouchZeroWithPhasesAcrossFrames) {
    // The index of the frame that runs next. Events are queued against frame numbers, so a whole
    // gesture can be set up before any frame runs.
    const auto f = NextFrame();
    Input::InjectPointer(f, {100, 200}, true);
    Input::InjectPointer(f + 2, {120, 200}, true);  // a drag
    // This release also moves the pointer by 10 pixels, but the phase reported is Ended and not
    // Moved.
    Input::InjectPointer(f + 3, {120, 210}, false);

    Frames();  // press
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));

    Frames();  // held still
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Frames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{120, 200}));

    Frames();  // release
    // The finished touch is still listed for the release frame, so code can see the Ended phase.
    // It is gone one frame later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Frames();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillGiveTwoFrames) {
    const auto f = NextFrame();
    Input::InjectPointer(f, {10, 10}, true);
    // Queued for the same frame as the press, but held back one frame. Otherwise code that checks
    // once per frame could miss the tap.
    Input::InjectPointer(f, {10, 10}, false);
    Frames();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frames();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, FingersGiveMultiTouchAndTheFirstIsPrimary) {
    const auto f = NextFrame();
    // The raw ids 7 and 9 are mapped to finger ids 0 and 1 in order of arrival.
    Input::InjectTouch(f, 7, {100, 100}, true);
    Input::InjectTouch(f + 1, 9, {300, 100}, true);
    Input::InjectTouch(f + 2, 7, {100, 100}, false);
    Frames();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // a second finger is not a new press
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 100}));
    Frames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The mouse follows the first finger: its release is the button's release, although the second
    // finger is still down.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames();
    ASSERT_EQ(Input::touchCount(), 1);
    // The remaining finger moves to index 0 but keeps its id, so code that tracks a finger must go
    // by fingerId and not by index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, WorldPositionGoesThroughTheMainCamera) {
    MakeCamera({2, 1, -10});
    Input::InjectPointer(NextFrame(), {740, 260}, false);  // a move
    Frames();
    // The view is 12.8 by 7.2 units around (2, 1), at 100 pixels per unit. Pixel 740 is 7.4 units
    // from the left edge at -4.4, giving x = 3. Pixel 260 is 2.6 units below the top edge at 4.6,
    // giving y = 2, so screen y runs downwards.
    const Vec3 w = Input::mouseWorldPosition();
    EXPECT_NEAR(w.x, 3, 1e-5f);
    EXPECT_NEAR(w.y, 2, 1e-5f);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The way back must give the same pixel, so both conversions have to change together.
    const Vec2 back = cam->WorldToScreenPoint({3, 2, 0});
    EXPECT_NEAR(back.x, 740, 1e-3f);
    EXPECT_NEAR(back.y, 260, 1e-3f);
    const Rect view = cam->ViewRect();
    EXPECT_NEAR(view.x, 2 - 6.4f, 1e-5f);
    EXPECT_NEAR(view.height, 7.2f, 1e-5f);
}

TEST_F(InputTest, KeysHaveDownHeldAndUp) {
    const auto f = NextFrame();
    Input::InjectKey(f, KeyCode::RightArrow, true);
    Input::InjectKey(f + 1, KeyCode::RightArrow, false);
    Frames();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
    // In the frame of the press both Down and held are true. In the frame of the release only Up
    // is, and held is already false.
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    Frames();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
}

TEST_F(InputTest, TapGoesToTheAreaNearestTheCamera) {
    MakeCamera();
    Tapped log;
    // A smaller z is nearer the camera. The nearest area is created second, so neither the first
    // nor the last created could win by accident.
    Area("far", {0, 0, 1}, {2, 2}, log);
    Area("near", {0, 0, -1}, {2, 2}, log);
    Area("middle", {0, 0, 0}, {2, 2}, log);
    Input::InjectTapAtWorld(NextFrame(), {0.5f, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(log.names, (std::vector<std::string>{"near"}));
}

TEST_F(InputTest, OnEqualDepthTheLaterCreatedAreaWins) {
    MakeCamera();
    Tapped log;
    Area("first", {0, 0, 0}, {2, 2}, log);
    // The first area covers x from -1 to 1 and the second from -0.5 to 1.5. So 0.2 lies in both
    // and -0.8 in the first alone.
    Area("second", {0.5f, 0, 0}, {2, 2}, log);
    Input::InjectTapAtWorld(NextFrame(), {0.2f, 0, 0});
    // Three frames later, so the first tap has had its press and release before this one begins.
    Input::InjectTapAtWorld(NextFrame() + 3, {-0.8f, 0, 0});  // only the first is there
    Frames(6);
    EXPECT_EQ(log.names, (std::vector<std::string>{"second", "first"}));
}

TEST_F(InputTest, PressAndReleaseMustBeOnTheSameArea) {
    MakeCamera();
    Tapped log;
    Area("a", {-2, 0, 0}, {1, 1}, log);
    Area("b", {2, 0, 0}, {1, 1}, log);
    const auto f = NextFrame();
    // Needs the camera made above, since the pixel positions come from the main camera.
    const Vec2 a = Camera::MainWorldToScreen({-2, 0, 0}), b = Camera::MainWorldToScreen({2, 0, 0});
    // Three gestures, with a frame or more between them: a to b, b to empty space, and b to b.
    // Only the last is a tap.
    Input::InjectPointer(f, a, true);
    Input::InjectPointer(f + 1, b, false);  // slid off a, released on b
    Input::InjectPointer(f + 3, b, true);
    Input::InjectPointer(f + 4, {b.x + 200, b.y}, true);
    Input::InjectPointer(f + 5, {b.x + 200, b.y}, false);  // released beside b
    Input::InjectPointer(f + 7, b, true);
    Input::InjectPointer(f + 8, b, false);
    Frames(10);
    EXPECT_EQ(log.names, (std::vector<std::string>{"b"}));
}

TEST_F(InputTest, DisabledAreasAreSkippedAndShieldsBlock) {
    MakeCamera();
    Tapped log;
    Area("button", {0, 0, 0}, {1, 1}, log);
    // Both this area and the next lie in front of the button, so the tap reaches it only if
    // picking passes over them.
    ClickArea* off = Area("disabled", {0, 0, -1}, {1, 1}, log);
    off->SetEnabled(false);
    ClickArea* inert = Area("not interactable", {0, 0, -2}, {1, 1}, log);
    inert->interactable = false;
    Input::InjectTapAtWorld(NextFrame(), {0, 0, 0});
    Frames(2);
    EXPECT_EQ(log.names, (std::vector<std::string>{"button"}));

    // A panel's shield: an area without a handler in front takes the tap.
    GameObject* shield = GameObject::Create("shield");
    shield->transform().localPosition = {0, 0, -3};
    // It has no onClick and is still picked, since it is enabled and interactable. That is how a
    // panel keeps taps from the buttons behind it.
    shield->AddComponent<ClickArea>()->size = {5, 5};
    Input::InjectTapAtWorld(NextFrame(), {0, 0, 0});
    Frames(2);
    // Still the one tap from before the shield was added.
    EXPECT_EQ(log.names.size(), 1u);
    EXPECT_EQ(&UiPicking::AreaAt({0, 0, 0})->gameObject(), shield);
}

TEST_F(InputTest, AreaDisabledBetweenPressAndReleaseDoesNotFire) {
    MakeCamera();
    Tapped log;
    ClickArea* a = Area("a", {0, 0, 0}, {1, 1}, log);
    Input::InjectTapAtWorld(NextFrame(), {0, 0, 0});
    Frames();
    // Changed after the press frame and before the release. The area is checked again on release,
    // so the press alone does not earn a click.
    a->interactable = false;
    Frames();
    EXPECT_TRUE(log.names.empty());
}

TEST_F(InputTest, AreaFollowsRotationAndScaleAndReportsUnderPointer) {
    MakeCamera();
    Tapped log;
    ClickArea* a = Area("wide", {0, 0, 0}, {2, 0.5f}, log);
    a->gameObject().transform().localEulerAngles = {0, 0, 90};  // now tall
    a->gameObject().transform().localScale = {2, 1, 1};         // 4 tall
    // Scale works on the unturned size: 2 x 0.5 becomes 4 x 0.5, and the turn makes it 0.5 wide
    // and 4 tall. So 1.9 is inside the half height of 2, while x = 0.5 is outside the half width
    // of 0.25.
    EXPECT_TRUE(a->Contains({0, 1.9f, 0}));
    EXPECT_FALSE(a->Contains({0.5f, 0, 0}));
    // A move without a press is enough to update which area is under the pointer.
    Input::InjectPointer(NextFrame(), Camera::MainWorldToScreen({0, 1.5f, 0}), false);
    Frames();
    EXPECT_EQ(UiPicking::AreaUnderPointer(), a);
    EXPECT_TRUE(UiPicking::IsPointerOverArea());
}

TEST_F(InputTest, HandlerRunsInTheInputPhaseOfTheReleaseFrame) {
    MakeCamera();
    struct Probe : Behaviour {
        // Remains -1 if the handler never runs, so a missed click cannot pass for an early one.
        int updatesBeforeClick = -1;
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject* g = GameObject::Create("button");
    auto* probe = g->AddComponent<Probe>();
    auto* area = g->AddComponent<ClickArea>();
    // Copies the counter at the moment of the click. One update comes from the first frame and one
    // from the press frame; the release frame's own would make it 3.
    area->onClick = [probe](GameObject&) { probe->updatesBeforeClick = probe->updates; };
    Frames();  // probe starts, updates once
    Input::InjectTapAtWorld(NextFrame(), {0, 0, 0});
    Frames(2);
    // Release frame: input runs before that frame's Update, so only the press frame's Update came first.
    EXPECT_EQ(probe->updatesBeforeClick, 2);
}
