#pragma once
// The online time service's reply: {"time_zone": {"current_time": "...", "code": "..."}, ...}.
// Other members are ignored. Reading never fails loudly: a reply that is not JSON, lacks the
// members or holds a date that does not parse reads as "does not parse" (nullopt).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// A calendar date and time of day as the service wrote it (its local time).
struct DateTimeValue {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    /// 1..366.
    int DayOfYear() const;
    bool operator==(const DateTimeValue&) const = default;
};

struct TimeZone {
    std::string current_time;
    std::string code;

    /// "current_time" read as a date: ISO 8601 ("2024-03-15T14:22:05+07:00", with a space or
    /// 'T', optional seconds, fraction and zone), "YYYY/MM/DD ..." or "MM/DD/YYYY ...".
    std::optional<DateTimeValue> CurrentTime() const;
};

struct TimeApi {
    TimeZone time_zone;

    /// nullopt when the text is not a JSON object or "time_zone" is missing or not an object.
    static std::optional<TimeApi> FromJson(std::string_view text);
    /// The reply's date, or nullopt if the reply or its date does not parse.
    static std::optional<DateTimeValue> ReadCurrentTime(std::string_view replyText);
};

/// The date-time text parser behind TimeZone::CurrentTime.
std::optional<DateTimeValue> ParseDateTime(std::string_view text);

// ---- The time query ------------------------------------------------------------------------

class HttpRequest;
struct LocalDateTime;

/// One time query in flight. With an address it is a real non-blocking GET (polled by the frame
/// loop); without one the device answers it at once from its own clock, in the service's reply
/// format, so the caller's code path is the same either way.
class TimeQuery {
public:
    /// Settings "timeService.url" (base address) and "timeService.accessKey" (a secret).
    static constexpr const char* kUrlSetting = "timeService.url";
    static constexpr const char* kKeySetting = "timeService.accessKey";
    static constexpr const char* kMaxReplySetting = "timeService.maxReplyBytes";

    /// base + "/check?access_key=" + key (the key URL-encoded); empty when no base is set.
    static std::string UrlFromSettings();
    /// The reply the service would give for a local date-time.
    static std::string ReplyFor(const LocalDateTime& now);
    /// "https://time.example:8443/check?access_key=..." -> "time.example:8443" (for logs: the
    /// key never appears in one).
    static std::string HostOf(const std::string& url);

    /// Starts the query (an empty `url`: the device's own answer).
    static std::shared_ptr<TimeQuery> Start(const std::string& url);

    bool done() const;
    bool isError() const;
    const std::string& body() const;

private:
    std::shared_ptr<const HttpRequest> http_;
    std::string localBody_;
};
