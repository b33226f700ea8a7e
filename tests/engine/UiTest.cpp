// The shared UI helpers: panel motion, delayed scene loads, buttons, bars, the gallery.
#include <cmath>
#include <cstdint>

#include "RenderFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Gallery.h"
#include "engine/ui/NumberText.h"
#include "engine/ui/UiBar.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScene.h"

using UiTest = PresentationTest;

TEST_F(UiTest, PanelOpensFromATenthWithBackOut) {
    GameObject* body = GameObject::Create("body");
    UiPanel::Open(*body);
    EXPECT_FLOAT_EQ(body->transform().localScale.x, 0.1f);
    // With an ease that never passed 1, the scale could not exceed 1 here, so the check below
    // tells back-out from a plain ease-out.
    Frames(15);  // 0.25 s: back-out overshoots past the end before settling
    EXPECT_GT(body->transform().localScale.x, 1.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(body->transform().localScale.x, 1.0f);
}

TEST_F(UiTest, PanelOpenedWhilePausedStillOpens) {
    Time::timeScale = 0;
    GameObject* body = GameObject::Create("body");
    UiPanel::Open(*body);
    // At time scale 0 an ordinary Move stands still, so the panel's opening has to run on unscaled
    // time. Otherwise a panel opened during a pause would stay at a tenth of its size.
    Frames(31);
    EXPECT_FLOAT_EQ(body->transform().localScale.x, 1.0f);
}

TEST_F(UiTest, PanelCloseDisablesTheButtonShrinksAndDestroys) {
    GameObject* root = GameObject::Create("panel");
    GameObject* body = GameObject::Create("body", root);
    auto* close = GameObject::Create("close", body)->AddComponent<ClickArea>();
    // The Ref turns false once the object is destroyed, which the raw pointer root cannot show.
    Ref<GameObject> alive(root);
    UiPanel::Close(*root, *body, close);
    // The button is switched off inside the call, before any frame runs, so a second click cannot
    // start another close.
    EXPECT_FALSE(close->interactable);
    Frames(25);  // back-in first swells a little, then shrinks
    // An ASSERT, because body is a child of root and must not be read once root is gone.
    ASSERT_TRUE(alive);
    EXPECT_LT(body->transform().localScale.x, 0.7f);
    Frames(6);
    EXPECT_FALSE(alive);
}

TEST_F(UiTest, SceneChangeWaitsAFifthOfASecondOfGameTime) {
    int built = 0;
    SceneManager::Register("Next", [&] { ++built; });
    GameObject* owner = GameObject::Create("owner");
    // LoadAfterClick needs a Behaviour to work on, and an empty one is enough.
    struct Owner : Behaviour {};
    auto* b = owner->AddComponent<Owner>();
    int sounds = 0;
    // The sound callback runs during the call, while the load waits. Eleven frames are 0.183 s,
    // short of 0.2 s; thirteen are 0.217 s, past it.
    UiScene::LoadAfterClick(*b, "Next", [&] { ++sounds; });
    EXPECT_EQ(sounds, 1);
    Frames(11);  // 0.183 s
    EXPECT_EQ(built, 0);
    Frames(2);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Next");
}

TEST_F(UiTest, ButtonClickAreaFitsItsSpriteAndCallsTheHandler) {
    MakeCamera();
    int clicks = 0;
    UiButtonDef def;
    def.sprite = "green";  // pivot at its bottom edge
    def.spriteSize = {5, 5};
    def.localPosition = {1, 1, 0};
    def.label = "Play";
    def.onClick = [&](GameObject&) { ++clicks; };
    GameObject* button = UiButton::Create(def);
    auto* area = button->GetComponent<ClickArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_NEAR(area->size.x, 0.8f, 1e-5f);
    // With the pivot at the bottom edge, the area's centre lies half its 0.8 height above the
    // object. The button stands at y = 1, so the area covers 1.0 to 1.8: 1.7 is inside and 0.9 is
    // just below.
    EXPECT_NEAR(area->offset.y, 0.4f, 1e-5f);
    EXPECT_TRUE(area->Contains({1, 1.7f, 0}));
    EXPECT_FALSE(area->Contains({1, 0.9f, 0}));
    // The tap is queued for the next frame, so the click count can change only after Frames has
    // run.
    Input::InjectTapAtWorld(NextFrame(), {1.2f, 1.5f, 0});
    Frames(2);
    EXPECT_EQ(clicks, 1);
    const auto draws = NullRenderer::Last();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].key, "Play");  // the label is drawn over the sprite
}

TEST_F(UiTest, BarShowsItsFractionFromTheLeft) {
    UiBarDef def;
    def.background = "white";
    def.fill = "halves";
    def.fraction = 0.25f;
    UiBar* bar = UiBar::Create(def);
    Frames();
    ASSERT_EQ(NullRenderer::FindDraws("halves").size(), 1u);
    // A quarter of the bar measures 0.08, so the full fill is 0.32 wide.
    EXPECT_NEAR(NullRenderer::FindDraws("halves")[0].rect.width, 0.08f, 1e-5f);
    bar->SetFraction(2);
    // Fractions above 1 are held at 1, so 2 reads back as a full bar.
    EXPECT_FLOAT_EQ(bar->fraction(), 1.0f);
    bar->SetFraction(0);
    Frames();
    // An empty bar issues no draw for its fill at all, rather than one of zero width.
    EXPECT_TRUE(NullRenderer::FindDraws("halves").empty());
}

TEST_F(UiTest, GalleryShowsEverySpriteLabelledAndPages) {
    Gallery::RegisterScene();
    SceneManager::LoadSceneImmediate(Gallery::kSceneName);
    Frames(2);
    for (const char* key : {"red", "green", "halves", "white", "ghost"}) {
        EXPECT_TRUE(NullRenderer::IsShown(key)) << key;
        EXPECT_FALSE(NullRenderer::FindDraws(key).empty());
    }
    // Every label is a text draw with the key; one page only, so turning stays on page 1.
    EXPECT_EQ(Gallery::PageCount(), 1);
    Input::InjectKey(NextFrame(), KeyCode::RightArrow, true);
    Frames(2);
    auto* gallery = GameObject::Find("Gallery")->GetComponent<GalleryController>();
    // The controller counts pages from 0, while the heading below counts from 1.
    EXPECT_EQ(gallery->page(), 0);
    EXPECT_TRUE(NullRenderer::IsShown("Sprite gallery — page 1 of 1 (5 sprites)"));
}

TEST(NumberTextTest, CountsAndFiguresAsAPlayerReadsThem) {
    struct Case {
        std::string got, want;
    };
    // Expected texts pin the edge cases. INT64_MIN has no positive counterpart in 64 bits, so its
    // digits cannot come from simply negating it. Whole(-0.4) must not print "-0". Decimal rounds
    // to two places before it drops trailing zeros, so 12.999 becomes "13", and a value that is
    // not a number prints "0".
    for (const Case& c : {
             Case{NumberText::Count(0), "0"},
             Case{NumberText::Count(999), "999"},
             Case{NumberText::Count(1000), "1,000"},
             Case{NumberText::Count(500000), "500,000"},
             Case{NumberText::Count(32371672), "32,371,672"},
             Case{NumberText::Count(2147483647), "2,147,483,647"},
             Case{NumberText::Count(-1500), "-1,500"},
             Case{NumberText::Count(INT64_MIN), "-9,223,372,036,854,775,808"},
             Case{NumberText::Whole(29879.6328), "29,880"},
             Case{NumberText::Whole(0.4), "0"},
             Case{NumberText::Whole(-0.4), "0"},
             Case{NumberText::Decimal(0.6375), "0.64"},
             Case{NumberText::Decimal(1.5), "1.5"},
             Case{NumberText::Decimal(2.0), "2"},
             Case{NumberText::Decimal(12.999), "13"},
             Case{NumberText::Decimal(-0.25), "-0.25"},
             Case{NumberText::Decimal(1234.5), "1,234.5"},
             Case{NumberText::Decimal(std::nan("")), "0"},
         })
        EXPECT_EQ(c.got, c.want);
}
