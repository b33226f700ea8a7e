// Player input in battle: dragging the camera across the field, and aiming the crossbow by hand
// with auto aim off.
#include <cmath>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/CameraGamePlay.h"
#include "battle/CastleController.h"
#include "battle/CrossbowController.h"
#include "battle/SystemPauseController.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace {

using battletest::BattleFixture;

float Wrap(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float AngleDeg(Vec2 d) {
    return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
}

class BattleInputTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Begin(1);
    }
    void Begin(int levelCastle) {
        // Headless battles run without a window; the input phase is ours to add.
        if (!Engine::GetSystem<InputSystem>()) Engine::AddSystem(std::make_unique<InputSystem>(false));
        Input::Reset();
        GameManager::Tutorial = 11;  // past the tutorial: the whole HUD is there
        GameManager::levelCastle = levelCastle;
        ui_ = StartBattle(3);
        Frames(1);  // the crossbow's own start step
        bow_ = ui_->castle->Crossbow();
        ASSERT_NE(bow_, nullptr);
    }
    void TearDown() override {
        Input::Reset();
        BattleFixture::TearDown();
    }

    static float CamX() { return Camera::main()->transform().position().x; }
    static CameraGamePlay* CamDrag() { return Camera::main()->gameObject().GetComponent<CameraGamePlay>(); }
    static Vec2 ScreenOf(Vec3 world) { return Camera::MainWorldToScreen(world); }
    static Vec2 ScreenOfObject(const std::string& name) {
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying() && obj->name == name && obj->activeInHierarchy())
                return ScreenOf(obj->transform().position());
        ADD_FAILURE() << "no object " << name;
        return {};
    }
    /// The pointer event runs in the next frame; this runs that frame.
    static void Pointer(Vec2 screen, bool down) {
        Input::InjectPointer(Time::frameCount + 1, screen, down);
        Frames(1);
    }
    static std::vector<GameObject*> Arrows() {
        std::vector<GameObject*> out;
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying() && obj->name == "Arrow") out.push_back(obj.get());
        return out;
    }
    float BowAngle() const { return Wrap(bow_->transform().eulerAngles().z); }
    /// The angle the crossbow shows when it faces the manual aim point.
    float FacingAngleFor(Vec3 aim) const {
        const Vec3 me = bow_->transform().position();
        return Wrap(AngleDeg({aim.x + 0.3f - me.x, aim.y - me.y}));
    }
    /// Runs until the next shot leaves; returns the arrows it created.
    std::vector<GameObject*> NextShot() {
        const size_t before = Arrows().size();
        for (int i = 0; i < 240; ++i) {
            Frames(1);
            std::vector<GameObject*> now = Arrows();
            if (now.size() > before) {
                // The newest arrows are the last ones created.
                return {now.end() - static_cast<long>(now.size() - before), now.end()};
            }
        }
        ADD_FAILURE() << "no shot in 4 s";
        return {};
    }

    UIGamePlayController* ui_ = nullptr;
    CrossbowController* bow_ = nullptr;
};

// ---- Crossbow, manual aim -----------------------------------------------------------------------

TEST_F(BattleInputTest, ManualAimFacesAtOnceAndShootsAtTheTouchedPoint) {
    UIGamePlayController::isAuto = false;
    const Vec3 target{3.0f, -1.0f, 0};
    Pointer(ScreenOf(target), true);
    EXPECT_NEAR(bow_->posLook.x, target.x, 1e-3);
    EXPECT_NEAR(bow_->posLook.y, target.y, 1e-3);
    EXPECT_NEAR(BowAngle(), FacingAngleFor(bow_->posLook), 0.05) << "turns in the same frame, no easing";
    Pointer(ScreenOf(target), false);

    // Released: it keeps shooting at the last touched point.
    for (int shot = 0; shot < 2; ++shot) {
        const std::vector<GameObject*> arrows = NextShot();
        ASSERT_EQ(arrows.size(), 1u) << "castle level 1 fires one arrow";
        const Vec3 me = bow_->transform().position();
        const float wanted = AngleDeg({target.x - me.x, target.y - me.y});
        EXPECT_NEAR(Wrap(arrows[0]->transform().eulerAngles().z), wanted, 0.1) << shot;
        Frames(1);
        const Vec2 v = arrows[0]->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_NEAR(AngleDeg(v), wanted, 0.1) << "flies towards the point: " << shot;
        EXPECT_NEAR(bow_->posLook.x, target.x, 1e-3);
    }
}

TEST_F(BattleInputTest, ManualAimBeforeAnyTouchShootsAtTheOrigin) {
    UIGamePlayController::isAuto = false;
    const std::vector<GameObject*> arrows = NextShot();
    ASSERT_EQ(arrows.size(), 1u);
    const Vec3 me = bow_->transform().position();
    EXPECT_NEAR(Wrap(arrows[0]->transform().eulerAngles().z), AngleDeg({-me.x, -me.y}), 0.1);
}

TEST_F(BattleInputTest, ManualVolleySpreadsAroundTheTouchedPoint) {
    TearDown();
    BattleFixture::SetUp();
    Begin(70);
    ASSERT_EQ(bow_->numberArrow, 5);
    UIGamePlayController::isAuto = false;
    const Vec3 target{4.0f, 1.0f, 0};
    Pointer(ScreenOf(target), true);
    Pointer(ScreenOf(target), false);
    const std::vector<GameObject*> arrows = NextShot();
    ASSERT_EQ(arrows.size(), 5u);
    // The offsets go on the unnormalised direction: the spread is narrower the farther the touch.
    const Vec3 me = bow_->transform().position();
    const Vec2 d{target.x - me.x, target.y - me.y};
    const float offsets[] = {0, 0.3f, -0.3f, -0.65f, 0.65f};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(Wrap(arrows[i]->transform().eulerAngles().z), AngleDeg({d.x, d.y + offsets[i]}), 0.1)
            << "arrow " << i;
}

TEST_F(BattleInputTest, ManualAimIgnoresTouchesOnButtonsAndBehindTheWall) {
    UIGamePlayController::isAuto = false;
    const Vec3 first{2.0f, 0.5f, 0};
    Pointer(ScreenOf(first), true);
    Pointer(ScreenOf(first), false);
    const float facing = BowAngle();
    ASSERT_NEAR(facing, FacingAngleFor(first), 0.05);

    struct Case {
        const char* what;
        Vec2 screen;
    };
    // The wall line: a touch must land right of x = -3 to aim.
    const Case cases[] = {
        {"speed button", ScreenOfObject("btnSpeed")},
        {"auto button", ScreenOfObject("btnAuto")},
        {"pause button", ScreenOfObject("btnPause")},
        {"on the wall line", ScreenOf({-3.0f, 0.5f, 0})},
        {"over the castle", ScreenOf({-4.5f, 0.0f, 0})},
    };
    for (const Case& c : cases) {
        const float timeScale = Time::timeScale;
        Pointer(c.screen, true);
        EXPECT_NEAR(bow_->posLook.x, first.x, 1e-3) << c.what;
        EXPECT_NEAR(bow_->posLook.y, first.y, 1e-3) << c.what;
        EXPECT_NEAR(BowAngle(), facing, 0.05) << c.what;
        Pointer(c.screen, false);
        // Undo what the button did, so the next case starts from a running, manual battle.
        Frames(1);
        if (UIGamePlayController::isAuto) ui_->ChangeAuto();
        if (auto* pause = Find<SystemPauseController>()) pause->OnclickContinue();
        Frames(60);
        if (Time::timeScale != timeScale) ui_->OnclickTimeScale();
        ASSERT_EQ(Count<SystemPauseController>(), 0) << c.what;
        ASSERT_FALSE(UIGamePlayController::isAuto) << c.what;
    }

    // Just right of the wall line aims again.
    Pointer(ScreenOf({-2.9f, 0.5f, 0}), true);
    EXPECT_NEAR(bow_->posLook.x, -2.9f, 1e-3);
}

TEST_F(BattleInputTest, TouchesDoNotAimInAutoMode) {
    ASSERT_TRUE(UIGamePlayController::isAuto);
    Pointer(ScreenOf({3.0f, -1.0f, 0}), true);
    Pointer(ScreenOf({3.0f, -1.0f, 0}), false);
    EXPECT_EQ(bow_->posLook.x, 0.0f);
    EXPECT_EQ(bow_->posLook.y, 0.0f);
}

// ---- Camera drag -----------------------------------------------------------------------------------

TEST_F(BattleInputTest, TheGrabbedPointStaysUnderTheFinger) {
    ASSERT_NEAR(CamX(), CameraGamePlay::kRestX, 1e-4);
    const Vec2 start{640, 400};
    Pointer(start, true);
    const Vec3 grabbed = Input::mouseWorldPosition();
    EXPECT_NEAR(CamX(), CameraGamePlay::kRestX, 1e-4) << "a press alone does not move it";
    for (float dx : {-50.0f, -120.0f, -200.0f, -80.0f, 60.0f}) {
        Pointer({start.x + dx, start.y}, true);
        EXPECT_NEAR(Input::mouseWorldPosition().x, grabbed.x, 1e-3) << dx;
        EXPECT_EQ(Camera::main()->transform().position().y, 0.0f) << "it pans horizontally only";
    }
    EXPECT_NEAR(CamX(), CameraGamePlay::kRestX - 0.6f, 1e-3);
}

TEST_F(BattleInputTest, DragStopsAtBothLimits) {
    struct Case {
        float dx;  // pixels per frame
        float limit;
    };
    for (const Case c : {Case{-90, CameraGamePlay::kMaxX}, Case{90, CameraGamePlay::kMinX}}) {
        Vec2 p{640, 400};
        Pointer(p, true);
        float extreme = CamX();
        for (int i = 0; i < 10; ++i) {
            p.x += c.dx;
            Pointer(p, true);
            const float x = CamX();
            EXPECT_GE(x, CameraGamePlay::kMinX) << i;
            EXPECT_LE(x, CameraGamePlay::kMaxX) << i;
            extreme = c.dx < 0 ? std::max(extreme, x) : std::min(extreme, x);
        }
        EXPECT_NEAR(extreme, c.limit, 1e-4) << "reaches the limit";
        // Back to where the finger went down: the camera is where it started.
        Pointer({640, 400}, true);
        EXPECT_NEAR(CamX(), CameraGamePlay::kRestX, 1e-3);
        Pointer({640, 400}, false);
        Seconds(2);
        EXPECT_NEAR(CamX(), CameraGamePlay::kRestX, 1e-4);
    }
}

TEST_F(BattleInputTest, ReleaseReturnsToRestAndGrabbingStopsTheReturn) {
    Pointer({640, 400}, true);
    Pointer({440, 400}, true);  // 2 units right of rest
    ASSERT_NEAR(CamX(), CameraGamePlay::kRestX + 2.0f, 1e-3);
    Pointer({440, 400}, false);
    CameraGamePlay* cam = CamDrag();
    EXPECT_FALSE(cam->Move);
    EXPECT_TRUE(cam->isMoveZero);

    // 4 units per second, linear: half way after a quarter second.
    Seconds(0.25);
    EXPECT_NEAR(CamX(), CameraGamePlay::kRestX + 1.0f, 0.08);
    const float before = CamX();
    Frames(1);
    EXPECT_LT(CamX(), before) << "still returning";

    // A new grab stops it where it is.
    Pointer({700, 300}, true);
    const float held = CamX();
    EXPECT_TRUE(cam->Move);
    EXPECT_FALSE(cam->isMoveZero);
    Seconds(0.5);
    EXPECT_NEAR(CamX(), held, 1e-4) << "the return tween was stopped";
    EXPECT_GT(held, CameraGamePlay::kRestX + 0.5f);

    // Released again: one new return, ending exactly at rest.
    Pointer({700, 300}, false);
    Seconds(1);
    EXPECT_NEAR(CamX(), CameraGamePlay::kRestX, 1e-4);
    Seconds(0.5);
    EXPECT_NEAR(CamX(), CameraGamePlay::kRestX, 1e-4);
}

TEST_F(BattleInputTest, ATouchScreenFingerPansLikeTheMouse) {
    Input::InjectTouch(Time::frameCount + 1, 0, {640, 400}, true);
    Frames(1);
    Input::InjectTouch(Time::frameCount + 1, 0, {540, 400}, true);
    Frames(1);
    EXPECT_NEAR(CamX(), CameraGamePlay::kRestX + 1.0f, 1e-3);
    Input::InjectTouch(Time::frameCount + 1, 0, {540, 400}, false);
    Seconds(1);
    EXPECT_NEAR(CamX(), CameraGamePlay::kRestX, 1e-4);
}

TEST_F(BattleInputTest, NoPanOverButtonsOrPanels) {
    // Sliding a finger over the speed button does not pan.
    const Vec2 button = ScreenOfObject("btnSpeed");
    Pointer(button, true);
    Pointer({button.x - 4, button.y}, true);
    Pointer({button.x + 4, button.y + 2}, true);
    EXPECT_NEAR(CamX(), CameraGamePlay::kRestX, 1e-4);
    EXPECT_FALSE(CamDrag()->Move);
    Pointer({button.x + 4, button.y + 2}, false);

    // With the pause panel open its shield takes the whole field.
    ui_->OnclickPause();
    Frames(2);
    ASSERT_EQ(Time::timeScale, 0.0);
    ASSERT_GT(CountNamed("Shield"), 0);
    Pointer({640, 420}, true);
    Pointer({400, 420}, true);
    Pointer({200, 420}, true);
    EXPECT_NEAR(CamX(), CameraGamePlay::kRestX, 1e-4);
    EXPECT_FALSE(CamDrag()->Move);
}

}  // namespace
