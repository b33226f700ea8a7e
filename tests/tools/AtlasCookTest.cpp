// The atlas cooker on small hand-made sprites: layout, pivots, padding, pages, determinism, errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <set>

#include "AtlasCook.h"
#include "TestFiles.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

using tooltest::ReadAll;
using tooltest::ScratchDir;
using tooltest::WriteAll;
namespace fs = std::filesystem;

namespace {

// rootAttrs follows the closing quote of height directly, so it must begin with a space. An empty
// body is allowed and gives a drawing with nothing in it.
std::string Svg(int w, int h, const std::string& body, const std::string& rootAttrs = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"" + rootAttrs + ">" + body + "</svg>\n";
}

// The rectangle covers the whole canvas, so the outermost pixels are solid colour, which the edge
// checks rely on.
std::string Square(int size, const std::string& color) {
    return Svg(size, size,
               "<rect width=\"" + std::to_string(size) + "\" height=\"" + std::to_string(size) +
                   "\" fill=\"" + color + "\"/>");
}

// A decoded page as rows of four-byte pixels, top row first. On a page 256 wide, At(3, 2) starts
// at byte (2 * 256 + 3) * 4 = 2060. At checks no bounds, so callers must keep x and y inside the
// page.
struct Page {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// Asks the decoder for four channels whatever the file holds, so the stride in At always fits; n
// receives the file's own channel count and is not used. A file that cannot be decoded leaves rgba
// empty, and At must not be called on it.
Page LoadPage(const fs::path& file) {
    Page p;
    int n = 0;
    const std::string bytes = ReadAll(file);
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &p.w, &p.h, &n, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
        // The pixels were copied into the vector above, so the decoder's buffer is released here
        // with the library's own function.
        stbi_image_free(data);
    }
    return p;
}

// Tests pass a small page size to force several pages or a sprite that is too large; the default
// has ample room for the others.
atlascook::Result CookInto(const fs::path& src, const fs::path& out, int pageSize = 2048) {
    atlascook::Options o;
    o.inputs = {src};
    o.outDir = out;
    o.maxPageSize = pageSize;
    return atlascook::Cook(o);
}

}  // namespace

TEST(AtlasCook, IndexDescribesEverySpriteWithItsSizePivotAndPlace) {
    ScratchDir dir("index");
    WriteAll(dir / "src/ui/button.svg",
             Svg(160, 60, "<rect width=\"160\" height=\"60\" fill=\"#f0a032\"/>", " data-pivot=\"0.5 0\""));
    WriteAll(dir / "src/fx/spark.svg", Square(32, "#ffffff"));
    // Lies among the sprites but must not be counted: the cook reports two.
    WriteAll(dir / "src/fx/notes.txt", "not a sprite");
    const atlascook::Result r = CookInto(dir / "src", dir / "out");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.sprites, 2);

    const auto index = nlohmann::json::parse(ReadAll(dir / "out/atlas.json"));
    EXPECT_EQ(index["pixelsPerUnit"], 100);
    ASSERT_EQ(index["pages"].size(), 1u);
    EXPECT_EQ(index["pages"][0], "atlas0.png");
    ASSERT_EQ(index["sprites"].size(), 2u);

    // Sprites are looked up by file name without folder or extension. Sizes come both in pixels
    // and in units of 100 pixels, so 160 by 60 becomes 1.6 by 0.6.
    const auto& button = index["sprites"]["button"];
    EXPECT_EQ(button["page"], 0);
    EXPECT_EQ(button["w"], 160);
    EXPECT_EQ(button["h"], 60);
    EXPECT_FLOAT_EQ(button["width"].get<float>(), 1.6f);
    EXPECT_FLOAT_EQ(button["height"].get<float>(), 0.6f);
    EXPECT_FLOAT_EQ(button["pivotX"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(button["pivotY"].get<float>(), 0.0f);
    const auto& spark = index["sprites"]["spark"];
    EXPECT_FLOAT_EQ(spark["pivotX"].get<float>(), 0.5f);  // no data-pivot: the centre
    EXPECT_FLOAT_EQ(spark["pivotY"].get<float>(), 0.5f);

    // The pixels at the recorded place are the sprite's own colour.
    const Page page = LoadPage(dir / "out/atlas0.png");
    // Stops before At is used if the page did not load.
    ASSERT_GT(page.w, 0);
    const int bx = button["x"], by = button["y"];
    // The middle of the 160 by 60 button, well away from edges where smoothing or a neighbour
    // could change the colour.
    const unsigned char* p = page.At(bx + 80, by + 30);
    EXPECT_EQ(p[0], 0xf0);
    EXPECT_EQ(p[1], 0xa0);
    EXPECT_EQ(p[2], 0x32);
    EXPECT_EQ(p[3], 255);
}

TEST(AtlasCook, EdgesAreExtrudedIntoThePaddingAndNeighboursStayApart) {
    ScratchDir dir("extrude");
    WriteAll(dir / "src/red.svg", Square(40, "#ff0000"));
    WriteAll(dir / "src/blue.svg", Square(40, "#0000ff"));
    ASSERT_TRUE(CookInto(dir / "src", dir / "out").ok);
    const auto index = nlohmann::json::parse(ReadAll(dir / "out/atlas.json"));
    const Page page = LoadPage(dir / "out/atlas0.png");
    for (const char* key : {"red", "blue"}) {
        SCOPED_TRACE(key);
        const auto& s = index["sprites"][key];
        const int x = s["x"], y = s["y"], w = s["w"], h = s["h"];
        // Two pixels of padding are expected to the left and above. This also keeps the reads at x
        // - 2 and y - 1 below inside the page.
        ASSERT_GE(x, 2);
        ASSERT_GE(y, 2);
        // One pixel outside each edge repeats the edge; the second is left clear.
        EXPECT_EQ(0, std::memcmp(page.At(x - 1, y + 5), page.At(x, y + 5), 4));
        // The sprite covers x to x + w - 1. With a width of 40, x + 40 is the first pixel outside
        // and x + 39 the edge it must repeat. The offset of 5 along each side keeps the samples
        // away from the corners.
        EXPECT_EQ(0, std::memcmp(page.At(x + w, y + 5), page.At(x + w - 1, y + 5), 4));
        EXPECT_EQ(0, std::memcmp(page.At(x + 5, y - 1), page.At(x + 5, y), 4));
        EXPECT_EQ(0, std::memcmp(page.At(x + 5, y + h), page.At(x + 5, y + h - 1), 4));
        EXPECT_EQ(page.At(x - 2, y + 5)[3], 0);
    }
}

TEST(AtlasCook, SameInputsGiveTheSameBytes) {
    ScratchDir dir("determinism");
    // Each circle has its own radius, 10 to 21, so two sprites that swapped places between the
    // cooks would change the page's bytes even though their sizes are equal.
    for (int i = 0; i < 12; ++i) {
        // Equal sizes on purpose: the packer's tie order must not depend on the sort.
        WriteAll(
            dir / ("src/s" + std::to_string(i) + ".svg"),
            Svg(48, 48, "<circle cx=\"24\" cy=\"24\" r=\"" + std::to_string(10 + i) + "\" fill=\"#3a8\"/>"));
    }
    WriteAll(dir / "src/wide.svg", Svg(300, 20, "<rect width=\"300\" height=\"20\" fill=\"#123\"/>"));
    ASSERT_TRUE(CookInto(dir / "src", dir / "a").ok);
    ASSERT_TRUE(CookInto(dir / "src", dir / "b").ok);
    EXPECT_EQ(ReadAll(dir / "a/atlas.json"), ReadAll(dir / "b/atlas.json"));
    EXPECT_EQ(ReadAll(dir / "a/atlas0.png"), ReadAll(dir / "b/atlas0.png"));
}

TEST(AtlasCook, SpritesThatDoNotFitOnePageSpillOntoMorePages) {
    // Two sprites side by side would need at least 400 pixels, so each of the five must get a page
    // of its own.
    ScratchDir dir("pages");
    for (int i = 0; i < 5; ++i)
        WriteAll(dir / ("src/big" + std::to_string(i) + ".svg"), Square(200, "#884422"));
    // Stale pages of an earlier, larger cook are removed.
    WriteAll(dir / "out/atlas9.png", "old");
    // This cook writes atlas0 to atlas4, so atlas5 is the first name past its end and would
    // otherwise look like a sixth page.
    WriteAll(dir / "out/atlas5.png", "old");
    const atlascook::Result r = CookInto(dir / "src", dir / "out", 256);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.pages, 5);  // a 200 px sprite plus padding leaves no room for a second on a 256 page
    const auto index = nlohmann::json::parse(ReadAll(dir / "out/atlas.json"));
    ASSERT_EQ(index["pages"].size(), 5u);
    // Collects the distinct page numbers. Five sprites with five different numbers means that no
    // two share a page.
    std::set<int> used;
    for (auto& [key, s] : index["sprites"].items()) {
        used.insert(s["page"].get<int>());
        // x + w is one past the sprite's last column, so 256 itself is still within the page.
        EXPECT_LE(s["x"].get<int>() + s["w"].get<int>(), 256) << key;
        EXPECT_LE(s["y"].get<int>() + s["h"].get<int>(), 256) << key;
    }
    EXPECT_EQ(used.size(), 5u);
    EXPECT_TRUE(fs::exists(dir / "out/atlas4.png"));
    EXPECT_FALSE(fs::exists(dir / "out/atlas5.png"));
}

TEST(AtlasCook, FailuresNameTheFileAndTheProblem) {
    // One broken sprite and part of the message it must cause. The name also serves as the file
    // name, which lets the loop check that the message points at the right file.
    struct Case {
        const char* name;
        std::string svg;
        const char* expected;
    };
    // The loop cooks with pages of 256, which is what makes the 300 pixel square too large; it
    // would fit on the default page. The two pivot cases differ: one has words in place of
    // numbers, the other a single number.
    const std::vector<Case> cases = {
        {"nosize", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>",
         "needs a width and a height"},
        {"badpivot", Svg(10, 10, "", " data-pivot=\"left bottom\""), "data-pivot must be two numbers"},
        {"onepivot", Svg(10, 10, "", " data-pivot=\"0.5\""), "data-pivot must be two numbers"},
        {"huge", Square(300, "#000"), "does not fit on an atlas page"},
        {"broken", "<svg width=\"10\" height=\"10\"><rect", "not a valid SVG"},
        {"notsvg", "<html><body/></html>", "root element is not <svg>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so its cook sees one sprite and no index from an earlier
        // case.
        ScratchDir dir(std::string("fail_") + c.name);
        WriteAll(dir / (std::string("src/") + c.name + ".svg"), c.svg);
        const atlascook::Result r = CookInto(dir / "src", dir / "out", 256);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(std::string(c.name) + ".svg"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.expected), std::string::npos) << r.message;
        // A failed cook must leave no index behind that a later step could take for a finished
        // atlas.
        EXPECT_FALSE(fs::exists(dir / "out/atlas.json"));
    }
}

// The folder is not part of a sprite's key, so both files claim coin1. The cook must refuse rather
// than let one replace the other, and the message must name both folders so the clash can be
// found.
TEST(AtlasCook, DuplicateKeysAcrossFoldersFailTheCook) {
    ScratchDir dir("duplicate");
    WriteAll(dir / "src/ui/coin1.svg", Square(20, "#ff0"));
    WriteAll(dir / "src/drops/coin1.svg", Square(20, "#fa0"));
    const atlascook::Result r = CookInto(dir / "src", dir / "out");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("duplicate sprite key \"coin1\""), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("ui"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("drops"), std::string::npos) << r.message;
}

TEST(AtlasCook, PivotIsReadFromTheRootElementOnly) {
    float x = 0, y = 0;
    std::string error;
    // Three pivots compete here: one in a comment before the root, one on the root and one on a
    // child. Only the root's 0.25 and 1 may be taken, and its single quotes must be accepted like
    // double ones.
    ASSERT_TRUE(atlascook::ReadPivot(
        "<?xml version=\"1.0\"?><!-- data-pivot=\"9 9\" -->"
        "<svg width=\"4\" height=\"4\" data-pivot='0.25 1'><g data-pivot=\"7 7\"/></svg>",
        x, y, error))
        << error;
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    // The attribute name must match as a whole, so my-data-pivot does not count. x and y still
    // hold 0.25 and 1 from the first call, so the centre found below shows that ReadPivot writes
    // the default itself.
    ASSERT_TRUE(atlascook::ReadPivot(
        "<svg width=\"4\" height=\"4\" my-data-pivot=\"3 3\"><g data-pivot=\"7 7\"/></svg>", x, y, error));
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

// A wide drawing is scaled from its vectors to fill each icon's width, centred, with clear bands
// above and below; a missing file fails with its name.
TEST(AtlasCook, IconsAreSquareRendersCentredAtEverySize) {
    ScratchDir dir("icon");
    // Twice as wide as high, so an icon of 16 holds a drawing of 16 by 8 with 4 clear rows above
    // and below; at 64 it is 64 by 32 with 16 clear rows each. The samples at row 1 and row size -
    // 2 fall into those bands, the ones at size / 2 into the drawing.
    WriteAll(dir / "wide.svg", Svg(20, 10, "<rect width=\"20\" height=\"10\" fill=\"#ff0000\"/>"));
    std::string error;
    ASSERT_TRUE(atlascook::RenderIcon(dir / "wide.svg", {16, 64}, dir / "out", "app", error)) << error;
    for (int size : {16, 64}) {
        // Each size goes into its own folder under the output, such as 16x16/apps/app.png, named
        // after the fourth argument.
        const Page p = LoadPage(dir / "out" / (std::to_string(size) + "x" + std::to_string(size)) / "apps/app.png");
        // The size must be right before At is used, because the positions below are worked out
        // from the requested size and not from the page.
        ASSERT_EQ(p.w, size);
        ASSERT_EQ(p.h, size);
        EXPECT_EQ(p.At(0, size / 2)[0], 255);  // left edge, middle: the drawing
        EXPECT_EQ(p.At(size - 1, size / 2)[3], 255);
        EXPECT_EQ(p.At(size / 2, 1)[3], 0);  // above it: clear
        EXPECT_EQ(p.At(size / 2, size - 2)[3], 0);
    }
    EXPECT_FALSE(atlascook::RenderIcon(dir / "missing.svg", {16}, dir / "out", "app", error));
    EXPECT_NE(error.find("missing.svg"), std::string::npos) << error;
}
