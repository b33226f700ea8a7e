// The desktop stand-ins for outside services are screen overlays: drawn over any game panel and
// taking its taps, and a dialog goes with the scene that raised it.
#include <filesystem>

#include "ServiceTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/services/DesktopServices.h"
#include "engine/services/desktop/DesktopUi.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"

namespace {

class OverlayTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(RenderModule::Install(true));
        dataDir = std::filesystem::path(::testing::TempDir()) / "oak-overlay";
        std::filesystem::remove_all(dataDir);
        Paths::SetDataDir(dataDir.string());
        DesktopServiceOptions o;
        o.interactive = true;
        o.appName = "Oakwarden";
        DesktopServices::Install(o);
        SceneManager::Register("Battle", [this] { BuildBattle(); });
        SceneManager::Register("Next", [] { Camera(); });
        SceneManager::LoadSceneImmediate("Battle");
    }
    void TearDown() override {
        ServiceTest::TearDown();
        Engine::Shutdown();
        Input::Reset();
        std::filesystem::remove_all(dataDir);
    }

    static void Camera() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<::Camera>();
    }

    // A victory panel as the battle builds it: a camera child far nearer than z -9, with a
    // full-screen shield and a button that both take taps.
    void BuildBattle() {
        Camera();
        GameObject* panel = GameObject::Create("systemWin");
        panel->transform().localPosition = {0, 0, -18};
        auto* shield = panel->AddComponent<ClickArea>();
        shield->size = {14, 8};
        shield->onClick = [this](GameObject&) { ++panelTaps; };
        auto* frame = panel->AddComponent<SpriteRenderer>("panelframe");
        frame->sortingOrder = 50;
        GameObject* skip = GameObject::Create("btnHome", panel);
        skip->transform().localPosition = {0, -1.45f, -0.1f};
        auto* area = skip->AddComponent<ClickArea>();
        area->size = {3, 1};
        area->onClick = [this](GameObject&) { ++panelTaps; };
    }

    static GameObject* OkButton() {
        for (const auto& o : Engine::Objects())
            if (o->name == "btnOK" && !o->isDestroying()) return o.get();
        return nullptr;
    }

    std::filesystem::path dataDir;
    int panelTaps = 0;
};

TEST_F(OverlayTest, AlertOverAPanelIsDrawnOnTopAndTakesTheTap) {
    bool closed = false;
    Services::Alert().Show("Gift received", "You received 50 diamonds.", [&] { closed = true; });
    Frames(1);
    GameObject* ok = OkButton();
    ASSERT_TRUE(ok);
    // Drawn after the panel, whatever their depths.
    const auto draws = NullRenderer::Last();
    size_t panelAt = draws.size(), okAt = draws.size();
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].object == "systemWin") panelAt = i;
        if (draws[i].key == "OK") okAt = i;
    }
    ASSERT_LT(panelAt, draws.size());
    ASSERT_LT(okAt, draws.size());
    EXPECT_GT(okAt, panelAt);

    // Its first moments take no tap (a double click on what opened it must not answer it), and
    // the panel under it gets none either.
    Input::InjectTapAtWorld(Time::frameCount + 1, ok->transform().position());
    Frames(3);
    EXPECT_FALSE(closed);
    Frames(static_cast<int>(DesktopUi::kArmSeconds * 60) + 1);
    Input::InjectTapAtWorld(Time::frameCount + 1, ok->transform().position());
    Frames(3);
    EXPECT_TRUE(closed);
    EXPECT_EQ(panelTaps, 0);
    EXPECT_EQ(CountNamed("Desktop dialog"), 0);
    // With the alert gone the panel takes taps again.
    Input::InjectTapAtWorld(Time::frameCount + 1, {0, -1.45f, 0});
    Frames(3);
    EXPECT_EQ(panelTaps, 1);
}

TEST_F(OverlayTest, DialogLeavesWithItsSceneGivingItsQuietAnswer) {
    bool closed = false;
    Services::Alert().Show("Gift received", "You received 50 diamonds.", [&] { closed = true; });
    std::vector<ReviewAnswer> answers;
    Services::Review().Show({}, [&](ReviewAnswer a) { answers.push_back(a); });
    Frames(1);
    EXPECT_EQ(CountNamed("Desktop dialog"), 2);
    SceneManager::LoadScene("Next");
    Frames(3);
    EXPECT_EQ(CountNamed("Desktop dialog"), 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(answers, std::vector<ReviewAnswer>{ReviewAnswer::Postpone});
}

}  // namespace
