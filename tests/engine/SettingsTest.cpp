/*
 * Loads JSON text and files into Settings and checks two results: what the typed getters return
 * and which lines were logged about refused input. The fixture starts each test from cleared
 * settings and sends the log into a list, so an empty list means the input was accepted in
 * silence. That list grows until a test clears it, so a count covers the loads since the last
 * clear. Refused values fall back to the declared defaults, and the last test feeds those defaults
 * through the same checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Clear();
        // Installed after Clear, so lines starts with what the test itself causes. The sink
        // captures this, which is why TearDown has to remove it before the fixture object goes
        // away.
        Log::SetSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Settings::Clear();
    }
    std::vector<std::string> lines;
};

// The parts are searched for separately, so neither their order nor the wording between them is
// fixed.
struct BadFile {
    const char* text;
    std::vector<std::string> expectedLine;  // every part must appear in the one line logged
};

TEST_F(SettingsTest, EachBadValueGetsOneLineAndTheDefault) {
    // Syntax errors carry line and column, both counted from 1, after the name "settings" used for
    // text that has no file. In the trailing comma case 4:3 is the closing brace on the fourth
    // line; the unclosed object has 7 characters, so 1:8 is just past its end.
    const std::vector<BadFile> cases = {
        {R"({"network": {"online": "yes"}})",
         {"\"network.online\"", "expected true or false", "\"yes\"", "true"}},
        {R"({"saveServer": 5})", {"\"saveServer\"", "expected an object", "baseUrl", "got 5", "defaults"}},
        {R"({"saveServer": {"bogus": 1}})", {"unknown setting \"saveServer.bogus\"", "baseUrl, caFile"}},
        {R"({"nosuch": true})", {"unknown setting \"nosuch\"", "known settings: saveServer, timeService"}},
        {R"({"ads": {"rewardedOutcome": "bogus"}})",
         {"ads.rewardedOutcome", "\"watched\", \"skipped\"", "\"bogus\""}},
        {R"({"saveServer": {"maxReplyBytes": 1.5}})",
         {"saveServer.maxReplyBytes", "whole number", "4194304"}},
        {R"({"saveServer": {"maxReplyBytes": 0}})", {"saveServer.maxReplyBytes", "at least 1", "got 0"}},
        {R"({"device": {"now": "tomorrow"}})", {"device.now", "date-time", "\"tomorrow\""}},
        {R"({"fontFile": ["a"]})", {"\"fontFile\"", "a text in quotes", "[\"a\"]"}},
        {"{\n  \"network\": {\n    \"online\": true,\n  }\n}", {"settings:4:3:", "syntax error", "defaults"}},
        {"{\"a\": 1", {"settings:1:8:", "defaults"}},
        {"[1, 2]", {"expected one JSON object", "a list"}},
    };
    for (const auto& c : cases) {
        lines.clear();
        Settings::LoadFromString(c.text);
        // Exactly one line: a second complaint about the same value fails as well as silence does,
        // and lines[0] is not read when nothing was logged.
        ASSERT_EQ(lines.size(), 1u) << c.text;
        for (const auto& part : c.expectedLine) EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
    }
    // What was refused reads as the default.
    Settings::LoadFromString(
        R"({"network": {"online": "yes"}, "saveServer": {"maxReplyBytes": -3, "caFile": "x"}})");
    EXPECT_TRUE(Settings::Bool("network.online"));
    // A refused value is not stored: Bool answers with the default while Has reports the key as
    // absent.
    EXPECT_FALSE(Settings::Has("network.online"));
    EXPECT_EQ(Settings::Int("saveServer.maxReplyBytes"), 4194304);
    EXPECT_EQ(Settings::String("saveServer.caFile"), "x");  // the good key beside it stands
}

TEST_F(SettingsTest, GoodFileIsSilentAndTyped) {
    Settings::LoadFromString(R"({"timeService": {"url": "https://t.example", "maxReplyBytes": 1000},
        "device": {"now": "2026-03-01T08:30:00+07:00"}, "review": {"answer": "rate"}, "login": {"fail": true}})");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Settings::String("timeService.url"), "https://t.example");
    EXPECT_EQ(Settings::Int("timeService.maxReplyBytes"), 1000);
    // The date-time is checked on load but kept as written, with its offset.
    EXPECT_EQ(Settings::String("device.now"), "2026-03-01T08:30:00+07:00");
    EXPECT_TRUE(Settings::Bool("login.fail"));
    EXPECT_EQ(Settings::String("links.storePage"), "market://details?id=com.zenmora.oakwarden");
    // Not in the input, so the default answers; the 1000 given for timeService does not carry over
    // to the setting of the same leaf name here.
    EXPECT_EQ(Settings::Int("saveServer.maxReplyBytes"), 4194304);
    EXPECT_EQ(Settings::String("timeService.accessKey"), "");
}

TEST_F(SettingsTest, FlatDottedNamesAreTheSameSettings) {
    // Written as the settings table names them.
    Settings::LoadFromString(R"({"device.now": "2026-03-01T08:30:00Z", "login.fail": true,
        "network.online": false, "device": {"language": "vi"}})");
    // The message after << is evaluated just on failure, so lines[0] is not touched when the list
    // is empty.
    EXPECT_TRUE(lines.empty()) << lines[0];
    EXPECT_EQ(Settings::String("device.now"), "2026-03-01T08:30:00Z");
    EXPECT_EQ(Settings::String("device.language"), "vi");
    EXPECT_TRUE(Settings::Bool("login.fail"));
    EXPECT_FALSE(Settings::Bool("network.online"));
    // Checked like the nested form; given both ways, the nested one stands.
    Settings::LoadFromString(R"({"network.online": "no", "login": {"fail": true}, "login.fail": false})");
    // The first load logged nothing, so both lines come from the second. They are joined below so
    // that either may come first.
    ASSERT_EQ(lines.size(), 2u);
    const std::string both = lines[0] + "\n" + lines[1];
    EXPECT_NE(both.find("\"network.online\": expected true or false"), std::string::npos) << both;
    EXPECT_NE(both.find("\"login.fail\" is given twice"), std::string::npos) << both;
    // The nested true wins over the flat false, although the flat one comes later in the text.
    EXPECT_TRUE(Settings::Bool("login.fail"));
}

TEST_F(SettingsTest, AnUnknownKeyNamesTheNearestKnownOne) {
    // A nested key is matched by its full dotted name: "nwo" inside "device" leads to
    // "device.now". A misspelt group gets one line for the group and none for the keys inside it.
    for (const auto& [text, nearest] : std::vector<std::pair<std::string, std::string>>{
             {R"({"netwrok": {"online": false}})", "did you mean \"network\"?"},
             {R"({"device": {"nwo": "2026-03-01T08:30:00Z"}})", "did you mean \"device.now\"?"},
             {R"({"store.outcom": "failure"})", "did you mean \"store.outcome\"?"},
         }) {
        lines.clear();
        Settings::LoadFromString(text);
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find(nearest), std::string::npos) << lines[0];
    }
    lines.clear();
    // Far from any known name: still one line, but without a suggestion.
    Settings::LoadFromString(R"({"zzzzzzzz": 1})");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("did you mean"), std::string::npos) << "nothing near";
}

TEST_F(SettingsTest, SecretIsNeverLoggedEvenWhenRefused) {
    // Both values have the wrong type. Refusals of other settings quote the value, as in "got 5",
    // so these two keys need a message that leaves it out.
    Settings::LoadFromString(R"({"timeService": {"accessKey": 918273645}, "ads": {"appKey": ["k-5ec7e7"]}})");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("918273645"), std::string::npos) << l;
        EXPECT_EQ(l.find("5ec7e7"), std::string::npos) << l;
    }
}

TEST_F(SettingsTest, FolderAndMissingFile) {
    const auto dir = std::filesystem::temp_directory_path() / "oak-settings-test";
    std::filesystem::create_directories(dir);
    // A folder is an error with one line, whereas an absent file below counts as success and logs
    // nothing, since settings are optional.
    EXPECT_FALSE(Settings::Load(dir.string()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is a folder"), std::string::npos) << lines[0];
    lines.clear();
    EXPECT_TRUE(Settings::Load((dir / "absent.json").string()));
    EXPECT_TRUE(lines.empty());
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // Load opens it.
    std::ofstream((dir / "bad.json").string()) << "{\n\"x\" 1}";
    EXPECT_FALSE(Settings::Load((dir / "bad.json").string()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad.json:2:5:"), std::string::npos) << lines[0];
    std::filesystem::remove_all(dir);
}

TEST_F(SettingsTest, EveryDefaultSatisfiesItsOwnDeclaration) {
    for (const auto& k : Settings::Declared()) {
        lines.clear();
        // Writing each default back as a file must pass the checks (keys are "group.leaf" or "leaf").
        const std::string name = k.name;
        // Splits at the first dot to build the nested form: network.online with the default true
        // becomes {"network": {"online": true}}. The fallback is pasted in as it is, so it must be
        // valid JSON, with quotes around a text.
        const size_t dot = name.find('.');
        const std::string json =
            dot == std::string::npos
                ? "\"" + name + "\": " + k.fallback
                : "\"" + name.substr(0, dot) + "\": {\"" + name.substr(dot + 1) + "\": " + k.fallback + "}";
        Settings::LoadFromString("{" + json + "}");
        EXPECT_TRUE(lines.empty()) << k.name << ": " << (lines.empty() ? "" : lines[0]);
        // A value equal to the default still counts as given once it is in the input.
        EXPECT_TRUE(Settings::Has(k.name)) << k.name;
    }
}

}  // namespace
