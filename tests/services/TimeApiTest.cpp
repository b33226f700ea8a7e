#include <gtest/gtest.h>

#include "services/TimeApi.h"

TEST(TimeApiTest, ReadsTheTimeZoneMembersAndIgnoresTheRest) {
    const auto api = TimeApi::FromJson(
        R"({"ip":"203.0.113.9","time_zone":{"id":"Asia/Ho_Chi_Minh","current_time":"2024-03-15T14:22:05+07:00","code":"+07"}})");
    ASSERT_TRUE(api);
    EXPECT_EQ(api->time_zone.current_time, "2024-03-15T14:22:05+07:00");
    EXPECT_EQ(api->time_zone.code, "+07");
    const auto when = api->time_zone.CurrentTime();
    ASSERT_TRUE(when);
    EXPECT_EQ(*when, (DateTimeValue{2024, 3, 15, 14, 22, 5}));
    EXPECT_EQ(when->DayOfYear(), 31 + 29 + 15);
}

TEST(TimeApiTest, MalformedRepliesDoNotParse) {
    for (const char* reply :
         {"", "not json", "{", "[]", "null", R"({"time_zone":"2024-01-01"})", R"({"other":{}})",
          R"({"time_zone":{"current_time":42}})", R"({"time_zone":{"current_time":"soon"}})",
          R"({"time_zone":{}})", "{\"time_zone\":{\"current_time\":\"2024-01-01\xff\"}}"}) {
        EXPECT_FALSE(TimeApi::ReadCurrentTime(reply)) << reply;
    }
}

TEST(TimeApiTest, DateTexts) {
    struct Case {
        const char* text;
        bool ok;
        DateTimeValue value;
    };
    const Case cases[] = {
        {"2024-12-31 23:59:59", true, {2024, 12, 31, 23, 59, 59}},
        {"2023-01-05T08:30", true, {2023, 1, 5, 8, 30, 0}},
        {"2023-01-05T08:30:00.123Z", true, {2023, 1, 5, 8, 30, 0}},
        {"2023-01-05T08:30:00-0530", true, {2023, 1, 5, 8, 30, 0}},
        {" 2023/7/4 ", true, {2023, 7, 4, 0, 0, 0}},
        {"3/15/2024 2:22:05 PM", true, {2024, 3, 15, 14, 22, 5}},
        {"12/01/2024 12:00 AM", true, {2024, 12, 1, 0, 0, 0}},
        {"2024-02-29", true, {2024, 2, 29, 0, 0, 0}},
        {"2023-02-29", false, {}},
        {"2024-13-01", false, {}},
        {"2024-04-31", false, {}},
        {"2024-01-01 24:00", false, {}},
        {"2024-01-01 10:60", false, {}},
        {"2024-01-01 13:00 PM", false, {}},
        {"2024-01-01x", false, {}},
        {"2024-01", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const auto v = ParseDateTime(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
    EXPECT_EQ(ParseDateTime("2024-12-31")->DayOfYear(), 366);
    EXPECT_EQ(ParseDateTime("2023-12-31")->DayOfYear(), 365);
}

// ---- The time query and the device clock ----------------------------------------------------------

#include "engine/platform/Settings.h"
#include "engine/services/DesktopServices.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/desktop/DesktopFactories.h"

TEST(TimeQueryTest, AddressFromTheSettingsAndLogsShowOnlyTheHost) {
    Settings::Clear();
    EXPECT_EQ(TimeQuery::UrlFromSettings(), "") << "no base address: the device answers";
    Settings::SetString("timeService.url", "https://time.example.net:8443/");
    Settings::SetString("timeService.accessKey", "a7c2d94b0f8e61d3b5a09c7e2f4d1b68");
    const std::string url = TimeQuery::UrlFromSettings();
    EXPECT_EQ(url, "https://time.example.net:8443/check?access_key=a7c2d94b0f8e61d3b5a09c7e2f4d1b68");
    EXPECT_EQ(TimeQuery::HostOf(url), "time.example.net:8443");
    EXPECT_EQ(TimeQuery::HostOf("http://user:secret@10.0.0.2/check?access_key=k"), "10.0.0.2");
    // A key with characters that mean something in a query stays one parameter.
    Settings::SetString("timeService.accessKey", "a&b=c d");
    EXPECT_EQ(TimeQuery::UrlFromSettings(), "https://time.example.net:8443/check?access_key=a%26b%3Dc%20d");
    Settings::Clear();
}

TEST(TimeQueryTest, WithoutAnAddressTheDeviceAnswersInTheServicesFormat) {
    Settings::Clear();
    const LocalDateTime now{2025, 12, 31, 23, 59, 58};
    const std::string reply = TimeQuery::ReplyFor(now);
    const auto read = TimeApi::ReadCurrentTime(reply);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (DateTimeValue{2025, 12, 31, 23, 59, 58}));
    EXPECT_EQ(read->DayOfYear(), 365);

    const auto q = TimeQuery::Start("");
    EXPECT_TRUE(q->done());
    EXPECT_FALSE(q->isError());
    EXPECT_TRUE(TimeApi::ReadCurrentTime(q->body()));
}

TEST(DeviceClockTest, IsoTextsAndTheDesktopOverride) {
    struct Case {
        const char* text;
        bool ok;
        LocalDateTime value;
    };
    const Case cases[] = {
        {"2024-02-29", true, {2024, 2, 29, 0, 0, 0}},
        {"2024-03-15T14:22", true, {2024, 3, 15, 14, 22, 0}},
        {"2024-03-15T14:22:05+07:00", true, {2024, 3, 15, 14, 22, 5}},
        {"2024-03-15 14:22:05Z", true, {2024, 3, 15, 14, 22, 5}},
        {"2023-02-29", false, {}},
        {"2024-13-01", false, {}},
        {"2024-03-15T25:00", false, {}},
        {"15/03/2024", false, {}},
        {"", false, {}},
        {"2024-03-15Tnoon", false, {}},
    };
    for (const Case& c : cases) {
        const auto v = DeviceInfo::ParseIso(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v && c.ok) EXPECT_EQ(*v, c.value) << c.text;
    }

    Settings::Clear();
    const auto device = DesktopServices::MakeDevice({});
    Settings::SetString("device.now", "2024-07-04T12:00:00");
    EXPECT_EQ(device->Now(), (LocalDateTime{2024, 7, 4, 12, 0, 0}));
    Settings::Clear();
    const LocalDateTime real = device->Now();
    EXPECT_GE(real.year, 2024) << "the real clock once the setting is gone";
}
