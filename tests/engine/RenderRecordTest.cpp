// The null renderer's record: what is drawn, where, in which order.
#include <cmath>

#include "RenderFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"

namespace {
// The object is placed before the renderer is added, and the returned pointer is the component;
// reach the object through gameObject(). Draws carry the object's name as well as the key, so give
// a name when several sprites share one key and the order matters.
SpriteRenderer* Sprite(const std::string& key, Vec3 at, const std::string& name = "s") {
    GameObject* g = GameObject::Create(name);
    g->transform().localPosition = at;
    return g->AddComponent<SpriteRenderer>(key);
}

// Compares in world units with y pointing up: x and y are the lower-left corner of the drawn box.
// The tolerance absorbs float rounding in products such as 0.16 × 0.5 × 2.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-4f);
    EXPECT_NEAR(r.y, y, 1e-4f);
    EXPECT_NEAR(r.width, w, 1e-4f);
    EXPECT_NEAR(r.height, h, 1e-4f);
}

// One sprite set-up and the box it must be drawn in. The clip is in fractions of the sprite's own
// rectangle, (0, 0, 1, 1) being all of it; rotation is in degrees about z; expected is in world
// units.
struct GeometryCase {
    const char* name;
    const char* key;
    Vec3 scale;
    float rotation;
    bool flipX;
    Rect clip;
    Rect expected;
};
}  // namespace

using RenderRecordTest = PresentationTest;

// Worked rows: "scaled" is 0.16 × 2 by 0.16 × 3, so its corner is (1 - 0.16, 2 - 0.24). The
// quarter turn is counter-clockwise: the long side of "halves" points up and its height extends
// left of the pivot, from x 0.84 to 1. A clip from 0.25 to 1.25 overlaps the sprite on 0.25 to 1,
// which starts at 1 + 0.25 × 0.32 = 1.08 and is 0.24 wide.
TEST_F(RenderRecordTest, SpriteRectFollowsPivotTransformFlipAndClip) {
    // Sprites at (1, 2). "red" is 0.16 square pivoted at its centre; "halves" is 0.32 × 0.16
    // pivoted at its lower-left corner.
    const GeometryCase cases[] = {
        {"centre pivot", "red", {1, 1, 1}, 0, false, {0, 0, 1, 1}, {0.92f, 1.92f, 0.16f, 0.16f}},
        {"scaled", "red", {2, 3, 1}, 0, false, {0, 0, 1, 1}, {0.84f, 1.76f, 0.32f, 0.48f}},
        {"corner pivot", "halves", {1, 1, 1}, 0, false, {0, 0, 1, 1}, {1, 2, 0.32f, 0.16f}},
        {"flip mirrors about the pivot",
         "halves",
         {1, 1, 1},
         0,
         true,
         {0, 0, 1, 1},
         {0.68f, 2, 0.32f, 0.16f}},
        {"negative scale mirrors too",
         "halves",
         {-1, 1, 1},
         0,
         false,
         {0, 0, 1, 1},
         {0.68f, 2, 0.32f, 0.16f}},
        {"rotated a quarter turn", "halves", {1, 1, 1}, 90, false, {0, 0, 1, 1}, {0.84f, 2, 0.16f, 0.32f}},
        {"clip keeps the left half", "halves", {1, 1, 1}, 0, false, {0, 0, 0.5f, 1}, {1, 2, 0.16f, 0.16f}},
        // A bar's clip moved left by 1 - fraction leaves the fraction visible from the left edge.
        {"clip shifted left", "halves", {1, 1, 1}, 0, false, {-0.75f, 0, 1, 1}, {1, 2, 0.08f, 0.16f}},
        {"clip shifted right", "halves", {1, 1, 1}, 0, false, {0.25f, 0, 1, 1}, {1.08f, 2, 0.24f, 0.16f}},
        {"clip beyond the square", "halves", {1, 1, 1}, 0, false, {-1, -1, 3, 3}, {1, 2, 0.32f, 0.16f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous row's sprite; rows share keys, so without it FindDraws would return
        // more than one draw. The renderer installed in SetUp has to outlive this call, since
        // nothing installs it again.
        Engine::Reset();
        SpriteRenderer* sr = Sprite(c.key, {1, 2, 0});
        sr->gameObject().transform().localScale = c.scale;
        sr->gameObject().transform().localEulerAngles = {0, 0, c.rotation};
        sr->flipX = c.flipX;
        sr->clip = c.clip;
        Frames();
        const auto draws = NullRenderer::FindDraws(c.key);
        // Leaves the test before draws[0] is read from an empty result.
        ASSERT_EQ(draws.size(), 1u);
        ExpectRect(draws[0].rect, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST_F(RenderRecordTest, ClippedAwaySpriteAndEmptyKeyDrawNothing) {
    // The clip spans 1 to 2 across, so it meets the sprite's 0 to 1 in zero width. The record must
    // then hold no draw at all, not one with an empty rectangle.
    Sprite("red", {0, 0, 0})->clip = {1, 0, 1, 1};
    Sprite("", {0, 0, 0});
    Frames();
    EXPECT_TRUE(NullRenderer::Last().empty());
}

TEST_F(RenderRecordTest, ParentTransformAndSizeCompose) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {2, 0, 0};
    parent->transform().localScale = {2, 2, 1};
    SpriteRenderer* sr = Sprite("red", {1, 0, 0});
    // Passing false leaves localPosition at (1, 0, 0), which is then read in the parent's scaled
    // space.
    sr->gameObject().transform().SetParent(&parent->transform(), false);
    // A multiplier on the sprite's natural size, not a size in units: 0.16 × 0.5 = 0.08, which the
    // parent's scale of 2 brings back to 0.16.
    sr->size = {0.5f, 1};
    Frames();
    const auto draws = NullRenderer::FindDraws("red");
    ASSERT_EQ(draws.size(), 1u);
    // Centre at 2 + 1×2 = 4; width 0.16 × 0.5 × 2, height 0.16 × 2.
    ExpectRect(draws[0].rect, 3.92f, -0.16f, 0.16f, 0.32f);
}

// Depth decides first: "far" at z 1 precedes "behind", although the latter has the lower
// sortingOrder. Within z 0, -1 puts "behind" ahead of "a" and "c", which tie and keep the order
// they were created in.
TEST_F(RenderRecordTest, FarFirstThenSortingOrderThenCreationOrder) {
    Sprite("red", {0, 0, 0}, "a");
    Sprite("red", {0, 0, 1}, "far");
    Sprite("red", {0, 0, 0}, "c");
    Sprite("red", {0, 0, 0}, "behind")->sortingOrder = -1;
    Sprite("red", {0, 0, -1}, "near");
    Frames();
    std::vector<std::string> names;
    for (const auto& d : NullRenderer::Last()) names.push_back(d.object);
    EXPECT_EQ(names, (std::vector<std::string>{"far", "behind", "a", "c", "near"}));
}

TEST_F(RenderRecordTest, RendererAddedLaterDrawsInItsObjectsCreationPlace) {
    // Renderers register when added; equal z still keeps object creation order, then component order.
    GameObject* first = GameObject::Create("first");
    Sprite("red", {0, 0, 0}, "second");
    Sprite("red", {0, 0, -0.0f}, "third");  // -0 is the same depth as 0
    // Both renderers are added after those of "second" and "third", so sorting by registration
    // would put them last.
    first->AddComponent<SpriteRenderer>("red");
    first->AddComponent<SpriteRenderer>("green");
    Frames();
    std::vector<std::string> drawn;
    for (const auto& d : NullRenderer::Last()) drawn.push_back(d.object + ":" + d.key);
    EXPECT_EQ(drawn, (std::vector<std::string>{"first:red", "first:green", "second:red", "third:red"}));
}

TEST_F(RenderRecordTest, HiddenDisabledAndDestroyedAreNotDrawn) {
    GameObject* hiddenParent = GameObject::Create("hidden");
    Sprite("red", {0, 0, 0})->gameObject().transform().SetParent(&hiddenParent->transform());
    hiddenParent->SetActive(false);
    Sprite("green", {0, 0, 0})->SetEnabled(false);
    SpriteRenderer* doomed = Sprite("white", {0, 0, 0});
    // The control: it proves that the frame did draw, so a record that is empty for some other
    // reason cannot pass.
    Sprite("ghost", {0, 0, 0});
    Destroy(&doomed->gameObject());
    Frames();
    const auto all = NullRenderer::Last();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].key, "ghost");
}

TEST_F(RenderRecordTest, MissingSpriteIsAMagentaBoxLoggedOnce) {
    int lines = 0;
    // Counts just the lines that name the key, so unrelated log output does not disturb the
    // result.
    Log::SetSink([&](LogLevel, std::string_view line) {
        if (line.find("no-such-sprite") != std::string_view::npos) ++lines;
    });
    Sprite("no-such-sprite", {1, 1, 0});
    Sprite("no-such-sprite", {2, 1, 0});
    // Two sprites over three frames give six chances to log, yet one line is expected. The record
    // covers the last frame alone, hence two draws and not six.
    Frames(3);
    const auto draws = NullRenderer::FindDraws("no-such-sprite");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, DrawKind::Missing);
    EXPECT_EQ(draws[0].color, (Color{1, 0, 1, 1}));
    // The placeholder is 0.5 units square and centred on the object: 1 - 0.25 = 0.75.
    ExpectRect(draws[0].rect, 0.75f, 0.75f, 0.5f, 0.5f);
    EXPECT_EQ(lines, 1);
    // A placeholder is recorded as a draw but does not count as showing the sprite.
    EXPECT_FALSE(NullRenderer::IsShown("no-such-sprite"));
}

TEST_F(RenderRecordTest, IsShownNeedsOpacityAndTheView) {
    // The view is 1280 px at 100 px per unit, or 12.8 units wide: 10 ± 6.4.
    MakeCamera({10, 0, -10});
    Sprite("red", {10, 0, 0});
    Sprite("green", {0, 0, 0});  // left of the view (x 3.6 .. 16.4)
    Sprite("white", {12, 1, 0})->color.a = 0;
    Frames();
    EXPECT_TRUE(NullRenderer::IsShown("red"));
    EXPECT_FALSE(NullRenderer::IsShown("green"));
    EXPECT_FALSE(NullRenderer::IsShown("white"));
    // Full transparency does not remove the draw from the record; it just makes IsShown false.
    EXPECT_EQ(NullRenderer::FindDraws("white").size(), 1u);
    EXPECT_EQ(NullRenderer::LastFrameNumber(), Time::frameCount);
}

TEST_F(RenderRecordTest, TextBlockFollowsAnchorSizeAndLines) {
    ASSERT_TRUE(TextLayout::FontAvailable()) << TextLayout::FontPath(false);
    auto text = [](const std::string& s, Vec3 at, TextAnchor anchor, float size) {
        GameObject* g = GameObject::Create("t");
        g->transform().localPosition = at;
        auto* t = g->AddComponent<TextMesh>(s);
        t->anchor = anchor;
        t->characterSize = size;
        return t;
    };
    text("Hello", {0, 0, 0}, TextAnchor::MiddleCenter, 0.5f);
    text("Upper left", {1, 1, 0}, TextAnchor::UpperLeft, 0.2f);
    text("ab\nabcdef", {0, -2, 0}, TextAnchor::LowerRight, 0.3f);
    text("abcdef", {0, -3, 0}, TextAnchor::LowerRight, 0.3f);
    text("", {0, 0, 0}, TextAnchor::MiddleCenter, 0.3f);
    Frames();
    EXPECT_EQ(NullRenderer::Last().size(), 4u);

    const Rect hello = NullRenderer::FindDraws("Hello").at(0).rect;
    // characterSize is the height of one line in world units, so the two-line block below at 0.3
    // measures 0.6.
    EXPECT_NEAR(hello.height, 0.5f, 1e-4f);
    EXPECT_GT(hello.width, 0.5f);
    EXPECT_NEAR(hello.x + hello.width / 2, 0, 1e-4f);
    EXPECT_NEAR(hello.y, -0.25f, 1e-4f);

    const Rect ul = NullRenderer::FindDraws("Upper left").at(0).rect;
    EXPECT_NEAR(ul.x, 1, 1e-4f);
    // The rectangle's y is its bottom, so the top edge held by an upper anchor is y + height.
    EXPECT_NEAR(ul.y + ul.height, 1, 1e-4f);

    const Rect two = NullRenderer::FindDraws("ab\nabcdef").at(0).rect;
    const Rect one = NullRenderer::FindDraws("abcdef").at(0).rect;
    EXPECT_NEAR(two.height, 0.6f, 1e-4f);
    EXPECT_NEAR(two.width, one.width, 1e-4f);  // the widest line sets the width
    EXPECT_NEAR(two.x + two.width, 0, 1e-4f);
    EXPECT_NEAR(two.y, -2, 1e-4f);
}

TEST_F(RenderRecordTest, VietnameseTextIsMeasured) {
    GameObject* g = GameObject::Create("vi");
    g->AddComponent<TextMesh>("Chiến thắng! Tiếp tục")->characterSize = 0.3f;
    Frames();
    ASSERT_TRUE(NullRenderer::IsShown("Chiến thắng! Tiếp tục"));
    // 21 characters: a real measurement, not a blank or a one-glyph box.
    EXPECT_GT(NullRenderer::FindDraws("Chiến thắng! Tiếp tục").at(0).rect.width, 21 * 0.3f * 0.3f);
}
