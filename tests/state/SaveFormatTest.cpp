/*
 * Pins down the text forms that saved values take: int arrays as Base64 over tagged bytes, and
 * record lists as JSON under an "Items" wrapper. Encoding is compared with fixed strings, so a
 * changed byte layout fails here even if encoder and decoder still agree with each other. Text
 * that is wrong as a whole decodes to an empty optional, while a wrong record inside a good list
 * is reported apart from the records that were read.
 */
#include "state/SaveFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"

namespace {

using json = nlohmann::json;

struct EncodingCase {
    const char* what;
    std::vector<int> values;
    const char* text;
};

class EncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, EncodesAndDecodesTheStoredForm) {
    const auto& c = GetParam();
    EXPECT_EQ(SaveFormat::EncodeIntArray(c.values), c.text);
    const auto back = SaveFormat::DecodeIntArray(c.text, "k");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.values);
}

// Each text is a tag byte 1 followed by four bytes per int, lowest byte first. So {258} is the
// bytes 01 02 01 00 00, or AQIBAAA=, and an empty array is the tag alone, AQ==.
INSTANTIATE_TEST_SUITE_P(
    Examples, EncodingTest,
    testing::Values(EncodingCase{"default allHeroBattle", {-1, -1, -1, -1}, "Af////////////////////8="},
                    EncodingCase{"default key_Pack", {0, 0}, "AQAAAAAAAAAA"},
                    EncodingCase{"empty", {}, "AQ=="}, EncodingCase{"little-endian 258", {258}, "AQIBAAA="},
                    EncodingCase{"extremes",
                                 {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0},
                                 "AQAAAID///9/AAAAAA=="}));

// Takes over the log sink for its lifetime. The sink holds a pointer to this object, so the
// destructor has to clear it, and an instance must not be copied.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::SetSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
};

TEST(IntArrayDecoding, RejectsBadLengthTagAndBase64WithOneLineNamingTheKey) {
    const std::vector<uint8_t> sixBytes{1, 1, 0, 0, 0, 7};  // 4n + 2
    // Five bytes are a valid length, the tag plus one element, so here only the tag can cause the
    // rejection.
    const std::vector<uint8_t> floatTag{0, 0, 0, 128, 63};  // tag 0 = float
    // Empty text fails for want of a tag byte, not as bad Base64, so it gets the plain corrupt
    // line.
    struct Case {
        std::string text;
        std::string line;
    } cases[] = {
        {Base64::Encode(sixBytes), "Corrupt preference file for levelHero"},
        {Base64::Encode(floatTag), "levelHero is not a Int32 array"},
        {"", "Corrupt preference file for levelHero"},
        {"AQ*=", "Corrupt preference file for levelHero (not Base64)"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(SaveFormat::DecodeIntArray(c.text, "levelHero").has_value()) << c.text;
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_EQ(log.lines[0], c.line);
    }
}

TEST(Base64, RoundTripsEveryRemainderAndRejectsMalformedText) {
    std::vector<uint8_t> bytes;
    // Lengths 0 to 7 cover each remainder modulo 3, and with it no padding, two signs and one
    // sign.
    for (int n = 0; n < 8; ++n) {
        const auto back = Base64::Decode(Base64::Encode(bytes));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, bytes);
        bytes.push_back(static_cast<uint8_t>(0xF0 + n));
    }
    EXPECT_EQ(Base64::Decode("AQID\nBA==")->size(), 4u);  // whitespace is skipped
    EXPECT_EQ(Base64::Decode("AQIDBA")->size(), 4u);      // padding may be left out
    // In order: a lone character with only 6 bits, data after padding, padding after one
    // character, one sign where two are needed, the URL alphabet, and a sign too many.
    for (const char* bad : {"A", "AQ=A", "A===", "AQ=", "AQ-_", "AQ==="})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

TEST(ListJson, WritesPrettyRecordsInFieldOrderAndReadsAnyWhitespace) {
    const std::vector<HeroesBag> bags{HeroesBag::Create(0, -1, -1, -1, -1, -1, -1),
                                      HeroesBag::Create(1, 4, -1, -1, -1, -1, 9)};
    const std::string text = SaveFormat::HeroesBagToJson(bags);
    EXPECT_NE(text.find('\n'), std::string::npos);
    const auto posBag = text.find("\"BagID\""), pos1 = text.find("\"IDItem1\""),
               pos6 = text.find("\"IDItem6\"");
    EXPECT_LT(posBag, pos1);
    EXPECT_LT(pos1, pos6);
    EXPECT_EQ(SaveFormat::HeroesBagFromJson(text)->records, bags);

    const auto compact =
        SaveFormat::ItemsFromJson(R"({"Items":[{"ItemID":3,"TypeOfItem":12,"LevelItem":4,"isUse":1}]})");
    ASSERT_TRUE(compact.has_value());
    EXPECT_EQ(compact->records, (std::vector<ItemController>{ItemController::Create(3, 12, 4, 1)}));
    EXPECT_EQ(SaveFormat::ItemsFromJson("{ \"Items\" : [ ] }\n")->records.size(), 0u);
}

TEST(ListJson, SkillLevelsAreWrittenWithADecimalPoint) {
    const std::array<LevelSkillHeroes, 2> levels{LevelSkillHeroes{1, 2, 3, 1},
                                                 LevelSkillHeroes{1.5f, 1, 1, 1}};
    const std::string text = SaveFormat::SkillLevelsToJson(levels);
    EXPECT_NE(text.find("\"x\": 1.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"z\": 3.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"x\": 1.5"), std::string::npos) << text;
    const auto back = SaveFormat::SkillLevelsFromJson(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->records[0], levels[0]);
    EXPECT_EQ(back->records[1], levels[1]);
}

TEST(ListJson, RejectsTextThatIsNotTheWrapper) {
    for (const char* bad : {"", "not json", "[]", R"({"items":[]})", R"({"Items":{}})"})
        EXPECT_FALSE(SaveFormat::ItemsFromJson(bad).has_value()) << bad;
}

// Puts each bad record between two good ones, so a count of 2 shows that reading goes on after the
// failure. The bad ones are, in order: not an object, a missing field, a string for a number, a
// fraction, 2^32, which does not fit an int, and the types 35 and -1, just outside 0 to 34.
TEST(ListJson, BadRecordsAreSetAsideOneByOne) {
    const char* good = R"({"ItemID":7,"TypeOfItem":2,"LevelItem":1,"isUse":0})";
    for (const char* bad : {R"(1)", R"({"ItemID":1,"TypeOfItem":2,"LevelItem":1})",
                            R"({"ItemID":"1","TypeOfItem":2,"LevelItem":1,"isUse":0})",
                            R"({"ItemID":1.5,"TypeOfItem":2,"LevelItem":1,"isUse":0})",
                            R"({"ItemID":4294967296,"TypeOfItem":2,"LevelItem":1,"isUse":0})",
                            R"({"ItemID":1,"TypeOfItem":35,"LevelItem":1,"isUse":0})",
                            R"({"ItemID":1,"TypeOfItem":-1,"LevelItem":1,"isUse":0})"}) {
        const auto read =
            SaveFormat::ItemsFromJson(std::string("{\"Items\":[") + good + "," + bad + "," + good + "]}");
        ASSERT_TRUE(read.has_value()) << bad;
        EXPECT_EQ(read->records.size(), 2u) << bad;
        ASSERT_EQ(read->bad.size(), 1u) << bad;
        EXPECT_EQ(json::parse(read->bad[0]), json::parse(bad));
    }
    // Skill levels keep their hero's place; a level no float can hold is bad.
    const auto levels = SaveFormat::SkillLevelsFromJson(
        R"({"Items":[{"x":2,"y":1,"z":1,"w":1},{"x":1e39,"y":1,"z":1,"w":1},{"x":3,"y":1,"z":1}, {"x":4,"y":1,"z":1,"w":1}]})");
    ASSERT_TRUE(levels.has_value());
    ASSERT_EQ(levels->records.size(), 4u);
    EXPECT_EQ(levels->bad.size(), 2u);
    // The record at index 1 holds 1e39, past the float maximum of about 3.4e38, and is replaced by
    // all ones. Dropping it would move the hero at index 3 to index 2.
    EXPECT_EQ(levels->records[1], (LevelSkillHeroes{1, 1, 1, 1}));
    EXPECT_EQ(levels->records[3].x, 4);
    EXPECT_EQ(json::parse(SaveFormat::WrapRecordTexts(levels->bad))["Items"].size(), 2u);
}

// The JSON library writes infinity and NaN as null, so the writer has to replace them first.
// Infinity in the first record comes back as 1, while its 2, 3 and 1 are kept.
TEST(ListJson, ANonFiniteLevelIsNeverWritten) {
    const std::array<LevelSkillHeroes, 2> levels{
        LevelSkillHeroes{std::numeric_limits<float>::infinity(), 2, 3, 1},
        LevelSkillHeroes{1, std::nanf(""), 1, 1}};
    const std::string text = SaveFormat::SkillLevelsToJson(levels);
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    const auto back = SaveFormat::SkillLevelsFromJson(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->bad.empty());
    EXPECT_EQ(back->records[0], (LevelSkillHeroes{1, 2, 3, 1}));
}

}  // namespace
