// Text bounds on an offscreen render: descenders inside the drawn surface, boxed text inside its
// box.
#include <fstream>
#include "RenderFixture.h"

#include "engine/platform/Settings.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"

namespace {
// Canvas pixels with the camera at the origin (100 px per unit).
int Px(float x) {
    return static_cast<int>(std::lround(640 + 100 * x));
}
int Py(float y) {
    return static_cast<int>(std::lround(360 - 100 * y));
}

struct Bounds {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int count = 0;
};

// Pixels lit by white text on black.
Bounds Lit(const Image& img, float threshold = 0.2f, int xFrom = 0, int xTo = 1 << 30) {
    Bounds b;
    for (int y = 0; y < img.height; ++y)
        for (int x = xFrom; x < std::min(xTo, img.width); ++x)
            if (img.At(x, y).r > threshold) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                ++b.count;
            }
    return b;
}

TextMesh* Text(const std::string& s, Vec3 at, float size, TextAnchor anchor) {
    GameObject* g = GameObject::Create("text");
    g->transform().localPosition = at;
    auto* t = g->AddComponent<TextMesh>(s);
    t->characterSize = size;
    t->anchor = anchor;
    return t;
}
}  // namespace

using RenderTextBoxTest = PresentationTest;

TEST_F(RenderTextBoxTest, DescendersAreDrawnBelowTheLastBaseline) {
    if (!TextLayout::FontAvailable()) GTEST_SKIP() << "no font";
    MakeCamera()->backgroundColor = Color::Black();
    // 14 px lines: rasterised at 12 pt, whose tails reach one row below the line skip.
    Text("gjpqy", {-3, 1, 0}, 0.14f, TextAnchor::UpperLeft);
    Text("aceno", {1, 1, 0}, 0.14f, TextAnchor::UpperLeft);
    Frames();
    const Image img = RenderModule::CaptureLastFrame();
    const Bounds tails = Lit(img, 0.05f, 0, Px(0)), plain = Lit(img, 0.05f, Px(0));
    ASSERT_GT(tails.count, 0);
    ASSERT_GT(plain.count, 0);
    // Without descenders the letters stop at the baseline, well above the block's bottom; the
    // tails reach down to the last row of the line, and the glyphs' last row is drawn too.
    EXPECT_LT(plain.y1, Py(1) + 12);
    EXPECT_GE(tails.y1, Py(1) + 14);
    EXPECT_LE(tails.y1, Py(1) + 16);
}

TEST_F(RenderTextBoxTest, TheNextLineDoesNotEraseTheTailsAboveIt) {
    if (!TextLayout::FontAvailable()) GTEST_SKIP() << "no font";
    MakeCamera()->backgroundColor = Color::Black();
    // The first line's tails reach the second line's first row, where these glyphs draw nothing.
    Text("gjpqy\ngjpqy", {-3, 1, 0}, 0.14f, TextAnchor::UpperLeft);
    Frames();
    const Image img = RenderModule::CaptureLastFrame();
    int lit = 0;
    for (int x = Px(-3); x < Px(-1); ++x) lit += img.At(x, Py(1) + 14).r > 0.05f ? 1 : 0;
    EXPECT_GT(lit, 0) << "row 14 of the block (the first line's last row)";
}

TEST_F(RenderTextBoxTest, LongMessageWrapsAndShrinksInsideItsBox) {
    if (!TextLayout::FontAvailable()) GTEST_SKIP() << "no font";
    MakeCamera()->backgroundColor = Color::Black();
    TextMesh* t = Text(
        "The connection to the save server was lost. Your progress is kept on this device and "
        "will be uploaded as soon as you are back online.",
        {0, 0, 0}, 0.3f, TextAnchor::MiddleCenter);
    t->box = {3.0f, 1.0f};
    Frames();
    EXPECT_LT(t->FittedCharacterSize(), 0.3f);
    EXPECT_GE(t->FittedCharacterSize(), 0.3f * TextMesh::kShrinkFloor);
    EXPECT_GE(std::count(t->FittedText().begin(), t->FittedText().end(), '\n'), 3);
    EXPECT_EQ(t->text.find('\n'), std::string::npos);  // the text itself is left alone
    const Bounds lit = Lit(RenderModule::CaptureLastFrame());
    ASSERT_GT(lit.count, 0);
    EXPECT_GE(lit.x0, Px(-1.5f));
    EXPECT_LE(lit.x1, Px(1.5f));
    EXPECT_GE(lit.y0, Py(0.5f));
    EXPECT_LE(lit.y1, Py(-0.5f) + 2);  // the last line's descenders may touch the edge
    // It uses the box: wider than half of it.
    EXPECT_GT(lit.x1 - lit.x0, 150);
}

TEST_F(RenderTextBoxTest, ShortTextKeepsItsSizeAndAWordTooWideShrinksToTheFloor) {
    TextMesh* fits = Text("Play", {0, 0, 0}, 0.3f, TextAnchor::MiddleCenter);
    fits->box = {3.0f, 0.5f};
    EXPECT_FLOAT_EQ(fits->FittedCharacterSize(), 0.3f);
    EXPECT_EQ(fits->FittedText(), "Play");
    TextMesh* wide = Text("Unbelievablylongsingleword", {0, 0, 0}, 0.3f, TextAnchor::MiddleCenter);
    wide->box = {1.0f, 0};
    wide->minCharacterSize = 0.02f;
    EXPECT_LE(wide->LocalSize().x, 1.0f + 1e-3f);
    EXPECT_EQ(wide->FittedText(), wide->text);  // one word is never split
    wide->minCharacterSize = 0.25f;
    EXPECT_FLOAT_EQ(wide->FittedCharacterSize(), 0.25f);  // the floor holds even if it overflows
}

TEST_F(RenderTextBoxTest, FontFileThatIsNotAFontFallsBackToDejaVuWithOneLine) {
    const std::string bogus = std::string(::testing::TempDir()) + "/not-a-font.ttf";
    { std::ofstream(bogus) << "this is not a font"; }
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    Settings::SetString("fontFile", bogus);
    TextLayout::ResetFonts();
    MakeCamera()->backgroundColor = Color::Black();
    Text("Oakwarden", {0, 0, 0}, 0.5f, TextAnchor::MiddleCenter)->bold = true;
    Text("Oakwarden", {0, 2, 0}, 0.5f, TextAnchor::MiddleCenter);
    Frames(2);
    const Bounds lit = Lit(RenderModule::CaptureLastFrame());
    Settings::Clear();
    TextLayout::ResetFonts();
    EXPECT_GT(lit.count, 100);
    ASSERT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("not-a-font.ttf") != std::string::npos; }),
        1);
}
