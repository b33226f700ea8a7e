// The game's own cooked atlas and clips: every sprite and sound the game asks for is there and sane.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>

#include "TestFiles.h"

using tooltest::ReadAll;
namespace fs = std::filesystem;

namespace {

// Root of the cooked output. The tests read the index and pages from atlas/ and the sounds from
// audio/ below it.
const fs::path kAssets = OAK_ASSET_DIR;

// Builds the 65 keys the atlas must hold: 19 fixed names and 46 made from numbers or hero names.
// The cooker takes a key from the stem of the SVG's file name, so spelling and letter case must
// match that file exactly.
std::vector<std::string> RequiredSprites() {
    std::vector<std::string> keys = {"anniu",    "yilingbut", "summonbut", "starwin",  "starlose",
                                     "starCard", "notstar",   "soundopen", "soundnot", "X1en",
                                     "X2en",     "AutoOn",    "AutoOff",   "diamond",  "panelframe",
                                     "bar",      "barbg",     "white",     "dot"};
    for (int i = 1; i <= 5; ++i) {
        keys.push_back("Herosbg" + std::to_string(i));
        keys.push_back("cardframe" + std::to_string(i));
    }
    for (int i = 1; i <= 4; ++i) {
        keys.push_back("eStar" + std::to_string(i));
        keys.push_back("equipmentbg" + std::to_string(i));
    }
    // These come on top of the plain "diamond" in the fixed list, so four diamond sprites are
    // required in all.
    for (int i = 1; i <= 3; ++i) {
        keys.push_back("coin" + std::to_string(i));
        keys.push_back("diamond" + std::to_string(i));
    }
    // Two keys per hero, for example SylwynHead and SylwynCard.
    for (const char* hero : {"Sylwyn", "Brontel", "Korvak", "LunaraNightshade", "Kenshar", "Panda",
                             "Corsaire", "Frostelle", "Valorim", "DemonHunter", "Drizka"}) {
        keys.push_back(std::string(hero) + "Head");
        keys.push_back(std::string(hero) + "Card");
    }
    return keys;
}

// Lists clip names without folder or extension; the audio test adds both. Some words differ from
// the sprite keys for heroes, such as Lunara here and LunaraNightshade there, so the two lists
// can't share names.
std::vector<std::string> RequiredClips() {
    std::vector<std::string> clips = {"ButtonAll", "Success", "Crossbow", "CoinDrop",
                                      "Diamond",   "Win",     "Lose"};
    // Hero word and how many attack clips it has; Miss has no skill clip.
    const std::vector<std::pair<std::string, int>> heroes = {
        {"Sylwyn", 2}, {"Brontel", 2}, {"Korvak", 2},  {"Lunara", 1}, {"Kenshar", 2}, {"Panda", 2},
        {"Miss", 1},   {"Glacine", 2}, {"Valorim", 2}, {"Demon", 2},  {"Drizka", 2}};
    // Sylwyn gives VoiceSylwyn, HrSylwynAtk1, HrSylwynAtk2 and HrSylwynSkill, while Miss gives
    // only VoiceMiss and HrMissAtk1.
    for (const auto& [word, attacks] : heroes) {
        clips.push_back("Voice" + word);
        for (int a = 1; a <= attacks; ++a) clips.push_back("Hr" + word + "Atk" + std::to_string(a));
        if (word != "Miss") clips.push_back("Hr" + word + "Skill");
    }
    return clips;
}

}  // namespace

TEST(CookedAtlas, HoldsEverySharedSpriteInsideItsPageWithoutOverlaps) {
    const std::string text = ReadAll(kAssets / "atlas/atlas.json");
    // Stops here because parsing empty text would throw a JSON error instead of naming the folder.
    ASSERT_FALSE(text.empty()) << "no cooked atlas in " << kAssets;
    const auto index = nlohmann::json::parse(text);
    ASSERT_EQ(index["pixelsPerUnit"], 100);

    // Entry n is the size of page n. Each page has to add one, or the lookups by b.page below
    // would read the wrong size.
    std::vector<std::pair<int, int>> pageSizes;
    for (const auto& page : index["pages"]) {
        int w = 0, h = 0;
        ASSERT_TRUE(tooltest::PngSize(ReadAll(kAssets / "atlas" / page.get<std::string>()), w, h)) << page;
        EXPECT_LE(w, 2048);
        EXPECT_LE(h, 2048);
        pageSizes.emplace_back(w, h);
    }
    const auto& sprites = index["sprites"];
    for (const std::string& key : RequiredSprites()) EXPECT_TRUE(sprites.contains(key)) << key;

    struct Box {
        std::string key;
        int page, x, y, w, h;
    };
    std::vector<Box> boxes;
    for (auto& [key, s] : sprites.items()) {
        Box b{key, s["page"], s["x"], s["y"], s["w"], s["h"]};
        // Both page checks are ASSERTs because b.page is used as an index into pageSizes just
        // below.
        ASSERT_GE(b.page, 0) << key;
        ASSERT_LT(b.page, static_cast<int>(pageSizes.size())) << key;
        // A sprite's edge pixels are repeated one pixel outwards, so column x - 1 and column x + w
        // must both lie on the page.
        EXPECT_GE(b.x, 1) << key;
        EXPECT_GE(b.y, 1) << key;
        EXPECT_LE(b.x + b.w + 1, pageSizes[b.page].first) << key;
        EXPECT_LE(b.y + b.h + 1, pageSizes[b.page].second) << key;
        // The 100 is the pixelsPerUnit asserted above: a sprite 150 px wide must be listed as 1.5
        // units.
        EXPECT_FLOAT_EQ(s["width"].get<float>(), b.w / 100.0f) << key;
        EXPECT_FLOAT_EQ(s["height"].get<float>(), b.h / 100.0f) << key;
        boxes.push_back(b);
    }
    // Rectangles, with their one-pixel extrusion, never touch.
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            // Positions count from the corner of their own page, so boxes on different pages can't
            // collide.
            if (a.page != b.page) continue;
            // A box with x 1 and w 10 covers columns 0 to 11 with its extrusion. Its neighbour's
            // extrusion may start at 12, so that sprite's own x is 13 or more. One separating axis
            // is enough.
            const bool apart = a.x + a.w + 1 <= b.x - 1 || b.x + b.w + 1 <= a.x - 1 ||
                               a.y + a.h + 1 <= b.y - 1 || b.y + b.h + 1 <= a.y - 1;
            EXPECT_TRUE(apart) << a.key << " overlaps " << b.key;
        }
    }
    // Sprites without a pivot of their own turn about their centre.
    EXPECT_FLOAT_EQ(sprites["anniu"]["pivotX"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(sprites["anniu"]["pivotY"].get<float>(), 0.5f);
}

TEST(CookedAudio, EveryClipTheGamePlaysExistsAndIsAudible) {
    for (const std::string& clip : RequiredClips()) {
        SCOPED_TRACE(clip);
        const tooltest::WavInfo wav = tooltest::ReadWav(ReadAll(kAssets / "audio" / (clip + ".wav")));
        ASSERT_TRUE(wav.ok);
        EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100);
        // At 22050 Hz the limits are 441 and 110250 samples.
        EXPECT_GT(wav.samples, static_cast<size_t>(wav.rate / 50));  // longer than 20 ms
        EXPECT_LT(wav.samples, static_cast<size_t>(wav.rate * 5));   // effects stay short
        // About a quarter of the 16-bit full scale of 32767, so a silent or very faint clip fails.
        EXPECT_GT(wav.peak, 8000);
    }
}

TEST(CookedAudio, EachSceneHasAMusicLoopOfAMusicalLength) {
    for (const char* clip : {"MusicMenu", "MusicSelectMap", "MusicGamePlay"}) {
        SCOPED_TRACE(clip);
        const tooltest::WavInfo wav =
            tooltest::ReadWav(ReadAll(kAssets / "audio" / (std::string(clip) + ".wav")));
        ASSERT_TRUE(wav.ok);
        // ReadWav counts the 16-bit values of all channels together, so this is the duration in
        // seconds only for a mono file.
        const double seconds = static_cast<double>(wav.samples) / wav.rate;
        EXPECT_GE(seconds, 8.0);
        EXPECT_LE(seconds, 20.0);
        EXPECT_GT(wav.peak, 8000);
    }
}
