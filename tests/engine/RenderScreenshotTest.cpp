// Offscreen rendering through the SDL software renderer: key pixels, not whole images.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/core/AppEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {
// The size multiplies the sprite's natural size: at 5, the 0.16 unit "red" becomes 0.8 units, or
// 80 px, which leaves room to sample well inside or outside its edges.
SpriteRenderer* Sprite(const std::string& key, Vec3 at, float size = 5) {
    GameObject* g = GameObject::Create(key);
    g->transform().localPosition = at;
    auto* sr = g->AddComponent<SpriteRenderer>(key);
    sr->size = {size, size};
    return sr;
}

// Canvas pixel of a world point with the camera at the origin (100 px per unit).
int Px(float x) {
    // Half the 1280 px canvas plus the offset; holds just for a camera at x 0.
    return static_cast<int>(640 + 100 * x);
}
// Image rows count downwards while world y points up, hence the minus: Py(2) is 160, above the
// centre row 360.
int Py(float y) {
    return static_cast<int>(360 - 100 * y);
}

// Allows four steps of an 8-bit channel for rounding in blending. Alpha is not compared, so the
// fourth component of want has no effect.
void ExpectColor(const Image& img, int x, int y, Color want) {
    const Color got = img.At(x, y);
    constexpr float tol = 4.0f / 255.0f;
    EXPECT_NEAR(got.r, want.r, tol) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tol) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tol) << "at " << x << "," << y;
}

// Counts by the red channel, which white and red text both light. The upper bounds are exclusive,
// and y0 must be the smaller row, so callers pass the higher world y first: Py(2.5f) before
// Py(1.5f).
int BrightPixels(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += img.At(x, y).r > 0.5f ? 1 : 0;
    return n;
}

const Color kBlack = Color::Black();
}  // namespace

using RenderScreenshotTest = PresentationTest;

TEST_F(RenderScreenshotTest, SpriteColourWhereItIsDrawnAndBackgroundAround) {
    Camera* cam = MakeCamera();
    cam->backgroundColor = kBlack;
    Sprite("red", {0, 0, 0});     // 0.8 units square around the origin
    Sprite("green", {3, -1, 0});  // pivot at its bottom edge: covers y -1 .. -0.2
    Sprite("no-such-key", {-3, 2, 0}, 1);
    Frames();
    const Image img = RenderModule::CaptureLastFrame();
    // The sampled coordinates assume this exact canvas, so a wrong size ends the test before a
    // pixel is read.
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    ExpectColor(img, Px(0), Py(0), {1, 0, 0, 1});
    // The red square ends at x 0.4, so this sample is 20 px clear of it.
    ExpectColor(img, Px(0.6f), Py(0), kBlack);
    // The middle of the range -1 to -0.2; the next sample lies 10 px below the pivot edge and
    // would turn green if the sprite were centred on its position.
    ExpectColor(img, Px(3), Py(-0.6f), {0, 1, 0, 1});
    ExpectColor(img, Px(3), Py(-1.1f), kBlack);
    ExpectColor(img, Px(-3), Py(2), {1, 0, 1, 1});
}

TEST_F(RenderScreenshotTest, ClipRectangleCutsTheSprite) {
    MakeCamera()->backgroundColor = kBlack;
    // "halves" is blue on its left half and yellow on its right; 1.6 × 0.8 units from (-3, 0).
    SpriteRenderer* bar = Sprite("halves", {-3, 0, 0});
    // Three quarters of 1.6 is 1.2, so the bar shows from x -3 to -1.8. The samples fall in the
    // blue half (-3 to -2.2), in what is left of the yellow, and at -1.6, which the uncut sprite
    // would cover.
    bar->clip = {-0.25f, 0, 1, 1};  // visible: the left three quarters
    Frames();
    const Image img = RenderModule::CaptureLastFrame();
    ExpectColor(img, Px(-2.6f), Py(0.4f), {0, 0, 1, 1});
    ExpectColor(img, Px(-2.0f), Py(0.4f), {1, 1, 0, 1});
    ExpectColor(img, Px(-1.6f), Py(0.4f), kBlack);
}

TEST_F(RenderScreenshotTest, AlphaBlendsOverWhatIsBehindAndNearerDrawsOnTop) {
    MakeCamera()->backgroundColor = kBlack;
    Sprite("red", {0, 0, 1});                                // far
    // The colour multiplies the texture, so white turns into blue at half opacity.
    Sprite("white", {0.2f, 0, 0})->color = {0, 0, 1, 0.5f};  // nearer, half transparent blue
    Sprite("ghost", {3, 0, 0});                              // texture alpha 128 over black
    Sprite("green", {-3, 0, -1});                            // nearest, created before the red below
    Sprite("red", {-3, 0, 0});
    Frames();
    const Image img = RenderModule::CaptureLastFrame();
    // Half blue over full red: 0.5 × (0, 0, 1) + 0.5 × (1, 0, 0). At -0.3 red stands alone, and at
    // 0.55 the blue lies over black and keeps half its strength.
    ExpectColor(img, Px(0.3f), Py(0), {0.5f, 0, 0.5f, 1});
    ExpectColor(img, Px(-0.3f), Py(0), {1, 0, 0, 1});
    ExpectColor(img, Px(0.55f), Py(0), {0, 0, 0.5f, 1});
    ExpectColor(img, Px(3), Py(0), {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1});
    // At y 0.2 both sprites overlap: green covers 0 to 0.8 and red -0.4 to 0.4. Creation order
    // alone would leave red on top.
    ExpectColor(img, Px(-3), Py(0.2f), {0, 1, 0, 1});  // green stands on its bottom edge
}

TEST_F(RenderScreenshotTest, RotatedAndMirroredSpritesKeepTheirShape) {
    MakeCamera()->backgroundColor = kBlack;
    // A diamond: the corners of its bounding box stay empty.
    Sprite("red", {-3, 0, 0})->gameObject().transform().localEulerAngles = {0, 0, 45};
    // Mirrored about its pivot (its left edge): blue still at the pivot, yellow beyond it.
    SpriteRenderer* mirrored = Sprite("halves", {3, 0, 0});
    mirrored->flipX = true;
    Frames();
    const Image img = RenderModule::CaptureLastFrame();
    ExpectColor(img, Px(-3), Py(0), {1, 0, 0, 1});
    // Unrotated, the square would end at 0.4, so red here proves the turn. The next sample is
    // inside the bounding box but outside the diamond, as 0.45 + 0.45 exceeds 0.57.
    ExpectColor(img, Px(-3 + 0.5f), Py(0), {1, 0, 0, 1});  // a tip reaches 0.57 out
    ExpectColor(img, Px(-3 + 0.45f), Py(0.45f), kBlack);
    // The flipped sprite covers x 1.4 to 3, with blue from 2.2 to 3. The last sample, at 3.4, is
    // where blue would be without the flip.
    ExpectColor(img, Px(3 - 0.4f), Py(0.4f), {0, 0, 1, 1});
    ExpectColor(img, Px(3 - 1.2f), Py(0.4f), {1, 1, 0, 1});
    ExpectColor(img, Px(3 + 0.4f), Py(0.4f), kBlack);
}

TEST_F(RenderScreenshotTest, CameraPositionMovesTheView) {
    MakeCamera({5, 1, -10})->backgroundColor = kBlack;
    Sprite("red", {5, 1, 0});
    Frames();
    const Image img = RenderModule::CaptureLastFrame();
    // Px and Py assume a camera at the origin, so the canvas centre is given directly; camera and
    // sprite share (5, 1).
    ExpectColor(img, 640, 360, {1, 0, 0, 1});
}

TEST_F(RenderScreenshotTest, TextIsDrawnInItsColourIncludingVietnamese) {
    MakeCamera()->backgroundColor = kBlack;
    GameObject* a = GameObject::Create("latin");
    a->transform().localPosition = {0, 2, 0};
    auto* latin = a->AddComponent<TextMesh>("Oakwarden");
    latin->characterSize = 0.8f;
    // Red is above the 0.5 threshold and green below it, so BrightPixels counts these glyphs while
    // the green count further down must stay zero.
    latin->color = {1, 0.2f, 0.2f, 1};
    GameObject* b = GameObject::Create("vi");
    b->transform().localPosition = {0, -2, 0};
    auto* vi = b->AddComponent<TextMesh>("Chiến thắng");
    vi->characterSize = 0.8f;
    vi->outline = true;
    Frames();
    const Image img = RenderModule::CaptureLastFrame();
    // The band is 600 × 100 px around the text's line; 1500 lit pixels is 2.5 % of it.
    const int latinLit = BrightPixels(img, Px(-3), Py(2.5f), Px(3), Py(1.5f));
    const int viLit = BrightPixels(img, Px(-3), Py(-1.5f), Px(3), Py(-2.5f));
    EXPECT_GT(latinLit, 1500);
    EXPECT_GT(viLit, 1500);
    EXPECT_EQ(BrightPixels(img, Px(-3), Py(0.5f), Px(3), Py(-0.5f)), 0);
    // Tinted: the red text has no bright green.
    int green = 0;
    for (int y = Py(2.5f); y < Py(1.5f); ++y)
        for (int x = Px(-3); x < Px(3); ++x) green += img.At(x, y).g > 0.5f ? 1 : 0;
    EXPECT_EQ(green, 0);
}

TEST_F(RenderScreenshotTest, OtherAspectsAreLetterboxed) {
    // SetUp has already installed a 1280 × 720 renderer, which has to go before another size is
    // installed.
    Engine::Shutdown();
    ASSERT_TRUE(RenderModule::Install(true, 1280, 800));
    // White, so that the black bars can be told from the view.
    MakeCamera()->backgroundColor = {1, 1, 1, 1};
    Frames();
    const Image img = RenderModule::CaptureLastFrame();
    ASSERT_EQ(img.height, 800);
    // The 720 px view is centred in 800, leaving 40 px bars: rows 0 to 39 and 760 to 799.
    ExpectColor(img, 640, 10, kBlack);  // bar above
    ExpectColor(img, 640, 400, {1, 1, 1, 1});
    ExpectColor(img, 640, 795, kBlack);  // bar below
}

TEST_F(RenderScreenshotTest, RequestedScreenshotIsWrittenAtQuit) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "oak_render_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    // A file left by an earlier run would otherwise satisfy the checks below.
    std::filesystem::remove(path);
    MakeCamera();
    Sprite("red", {0, 0, 0});
    Frames(2);
    RenderModule::RequestScreenshot(path);
    // No frame runs after the request: the quit event itself has to write the file from what was
    // already rendered, before Emit returns.
    AppEvents::Emit(AppEvent::Quit);
    EXPECT_TRUE(RenderModule::ScreenshotOk());
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    ASSERT_TRUE(in.read(sig, 8));
    // A PNG signature starts with a non-text byte, followed by these three letters.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");

    Log::SetSink([](LogLevel, std::string_view) {});
    // The folder does not exist, so writing fails; the result must change from the earlier success
    // to false.
    RenderModule::RequestScreenshot((dir / "missing-folder" / "shot.png").string());
    AppEvents::Emit(AppEvent::Quit);
    EXPECT_FALSE(RenderModule::ScreenshotOk());
    std::filesystem::remove_all(dir);
}
