// The atlas index, and the check that every sprite key named in the game's code is in the
// cooked atlas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"

namespace {
namespace fs = std::filesystem;

std::string WriteTemp(const std::string& name, const std::string& text) {
    const fs::path p = fs::temp_directory_path() / name;
    // The stream is a temporary, so the file is written and closed when this statement ends,
    // before a caller opens the path. A file of the same name is replaced.
    std::ofstream(p) << text;
    return p.string();
}
}  // namespace

TEST(RenderAtlasTest, LoadsTheFixtureIndex) {
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(std::string(OAK_TEST_FIXTURES) + "/render/atlas.json", error)) << error;
    EXPECT_EQ(atlas.Count(), 5);
    EXPECT_EQ(atlas.Keys(), (std::vector<std::string>{"ghost", "green", "halves", "red", "white"}));
    const SpriteInfo* halves = atlas.Find("halves");
    ASSERT_NE(halves, nullptr);
    EXPECT_EQ(halves->x, 42);
    EXPECT_EQ(halves->w, 32);
    // 32 pixels come out as 0.32 units, which is 100 pixels to the unit.
    EXPECT_FLOAT_EQ(halves->width, 0.32f);
    EXPECT_FLOAT_EQ(halves->pivotX, 0.0f);
    EXPECT_EQ(atlas.IndexOf("nope"), -1);
    ASSERT_EQ(atlas.pages().size(), 1u);
    // The page path has to work as it stands, without the caller joining it to the folder of the
    // index.
    EXPECT_TRUE(fs::exists(atlas.pages()[0]));
}

TEST(RenderAtlasTest, BadIndexesAreRefusedWithAReason) {
    // A sink that drops everything keeps expected complaints out of the test output. It is global,
    // so it is taken off at the end.
    Log::SetSink([](LogLevel, std::string_view) {});
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        int count;
    };
    // A bad entry costs only itself. In the last case one entry names page 3 of a single page, one
    // has width 0 and one is a number, which leaves one sprite of four.
    const Case cases[] = {
        {"not json", "{ sprites: ", false, 0},
        {"no sprites", R"({"pages": ["a.png"]})", false, 0},
        {"bad entries skipped",
         R"({"pages": ["a.png"], "sprites": {"ok": {"page": 0, "w": 4, "h": 4},
             "no page": {"page": 3, "w": 4, "h": 4}, "empty": {"page": 0, "w": 0, "h": 4}, "odd": 7}})",
         true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteAtlas atlas;
        std::string error;
        EXPECT_EQ(atlas.Load(WriteTemp("oak_atlas_case.json", c.text), error), c.ok);
        // The error text is set exactly when loading fails, so skipped entries alone leave it
        // empty.
        EXPECT_EQ(c.ok, error.empty());
        EXPECT_EQ(atlas.Count(), c.count);
    }
    SpriteAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Load("/nonexistent/atlas.json", error));
    EXPECT_NE(error.find("/nonexistent/atlas.json"), std::string::npos);
    Log::SetSink(nullptr);
}

TEST(RenderAtlasTest, EverySpriteKeyNamedInTheCodeIsInTheAtlas) {
    const std::string index = std::string(OAK_ASSET_DIR) + "/atlas/atlas.json";
    // The atlas is optional in a build, so its absence skips the test and does not fail it.
    if (!fs::exists(index)) GTEST_SKIP() << "the atlas is not cooked in this build (" << index << ")";
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(index, error)) << error;

    // Finds keys written as string literals: the first group takes the first argument of the
    // listed calls, the second an assignment to `sprite`. Keys put together at run time are not
    // seen.
    const std::regex uses(
        R"re((?:SetSprite|SpriteRenderer>|AddSpriteByKey|SpriteKey)\(\s*"([^"]+)"|\bsprite\s*=\s*"([^"]+)")re");
    // Going up twice from the fixtures folder gives the project root: /a/tests/fixtures leads to
    // /a/src.
    const fs::path src = fs::path(OAK_TEST_FIXTURES).parent_path().parent_path() / "src";
    // Being a set, it lists a key used several times in one file once, while `found` counts every
    // use.
    std::set<std::string> missing;
    int found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        for (std::sregex_iterator it(text.begin(), text.end(), uses), end; it != end; ++it) {
            const std::string key = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            ++found;
            if (!atlas.Find(key)) missing.insert(key + " (" + fs::relative(entry.path(), src).string() + ")");
        }
    }
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << found
                                 << " sprite keys are not in the atlas:" << list;
}
