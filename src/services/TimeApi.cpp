/*
 * Gets the current time as a JSON reply and parses it into checked date and time fields.
 * TimeQuery::Start either sends a web request or, for an empty address, writes a reply from the
 * device clock in the same shape, so both sources go through the same parser. The caller waits for
 * done(), checks isError() and passes body() to ReadCurrentTime. That goes through FromJson and
 * ParseDateTime, and bad input at either stage gives an empty result instead of an exception.
 */
#include "services/TimeApi.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"

namespace {

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table directly.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// A reading position over text it does not own, so the text must outlive it. Peek gives '\0' at
// the end, which makes Eat fail there for any ordinary character. A Number that fails has still
// moved past the digits it read.
struct Cursor {
    std::string_view s;
    size_t i = 0;

    bool End() const { return i >= s.size(); }
    char Peek() const { return End() ? '\0' : s[i]; }
    bool Eat(char c) {
        if (Peek() != c) return false;
        ++i;
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& out) {
        int n = 0, v = 0;
        // Stops at maxDigits and leaves further digits unread: "123" with a limit of 2 gives 12,
        // and the "3" then fails the caller's next check. Callers ask for at most 9 digits, which
        // fits an int.
        while (n < maxDigits && !End() && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        out = v;
        return n >= minDigits;
    }
    void Spaces() {
        while (Peek() == ' ' || Peek() == '\t') ++i;
    }
};

// "HH:MM[:SS[.fff]]", then an optional AM/PM and an optional zone.
bool Time(Cursor& c, DateTimeValue& v) {
    if (!c.Number(1, 2, v.hour) || !c.Eat(':') || !c.Number(2, 2, v.minute)) return false;
    if (c.Eat(':')) {
        if (!c.Number(2, 2, v.second)) return false;
        if (c.Eat('.') || c.Eat(',')) {
            // The fraction must be well formed, but its value is dropped.
            int frac = 0;
            if (!c.Number(1, 9, frac)) return false;
        }
    }
    c.Spaces();
    const char p = c.Peek();
    if (p == 'A' || p == 'a' || p == 'P' || p == 'p') {
        ++c.i;
        if (!(c.Eat('M') || c.Eat('m'))) return false;
        // Tested before the conversion, so "0 AM" and "13 PM" are refused.
        if (v.hour < 1 || v.hour > 12) return false;
        const bool pm = p == 'P' || p == 'p';
        // The remainder turns 12 into 0 first: 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes
        // 13.
        v.hour = v.hour % 12 + (pm ? 12 : 0);
        c.Spaces();
    }
    // A zone is checked but not applied: "10:00+02:00" keeps hour 10.
    if (c.Eat('Z') || c.Eat('z')) return true;
    if (c.Peek() == '+' || c.Peek() == '-') {
        ++c.i;
        int zh = 0, zm = 0;
        if (!c.Number(2, 2, zh)) return false;
        // The colon is optional, and so are the minutes: "+02", "+0200" and "+02:00" are all
        // accepted.
        c.Eat(':');
        if (!c.End() && !c.Number(2, 2, zm)) return false;
        if (zh > 14 || zm > 59) return false;
    }
    return true;
}

// The month is tested before DaysInMonth is called, and && stops at the first failure, so the
// table is not read out of range. A leap second, 60, is refused.
bool Valid(const DateTimeValue& v) {
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 &&
           v.minute <= 59 && v.second >= 0 && v.second <= 59;
}

}  // namespace

int DateTimeValue::DayOfYear() const {
    // Adds the full months before this one to the day: 1 March 2024 gives 1 + 31 + 29 = 61.
    int d = day;
    for (int m = 1; m < month && m <= 12; ++m) d += DaysInMonth(year, m);
    return d;
}

std::optional<DateTimeValue> ParseDateTime(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    Cursor c{text};
    DateTimeValue v;
    int first = 0;
    const size_t start = c.i;
    if (!c.Number(1, 4, first)) return std::nullopt;
    // Exactly four leading digits mean year first, as in "2024-03-05"; fewer mean month first, so
    // "3/5/2024" is 5 March.
    const bool yearFirst = c.i - start == 4;
    if (yearFirst) {
        v.year = first;
        const char sep = c.Peek();
        if (sep != '-' && sep != '/') return std::nullopt;
        ++c.i;
        // The second separator must match the first, so "2024-03/05" is refused.
        if (!c.Number(1, 2, v.month) || !c.Eat(sep) || !c.Number(1, 2, v.day)) return std::nullopt;
    } else {
        v.month = first;
        if (!c.Eat('/') || !c.Number(1, 2, v.day) || !c.Eat('/') || !c.Number(4, 4, v.year))
            return std::nullopt;
    }
    // A date alone is enough; the time fields then keep their initial values.
    if (!c.End()) {
        if (!(c.Eat('T') || c.Eat(' '))) return std::nullopt;
        c.Spaces();
        if (!Time(c, v)) return std::nullopt;
    }
    // Anything left after the time makes the whole text invalid, as does a date such as 30
    // February.
    if (!c.End() || !Valid(v)) return std::nullopt;
    return v;
}

std::optional<DateTimeValue> TimeZone::CurrentTime() const {
    return ParseDateTime(current_time);
}

std::optional<TimeApi> TimeApi::FromJson(std::string_view text) {
    // The last argument turns exceptions off; broken JSON comes back as a discarded value, tested
    // next.
    const auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const auto tz = j.find("time_zone");
    if (tz == j.end() || !tz->is_object()) return std::nullopt;
    TimeApi api;
    // A field that is absent or not a string is passed over without failing the reply.
    if (auto it = tz->find("current_time"); it != tz->end() && it->is_string())
        api.time_zone.current_time = it->get<std::string>();
    if (auto it = tz->find("code"); it != tz->end() && it->is_string())
        api.time_zone.code = it->get<std::string>();
    return api;
}

std::optional<DateTimeValue> TimeApi::ReadCurrentTime(std::string_view replyText) {
    const auto api = FromJson(replyText);
    if (!api) return std::nullopt;
    return api->time_zone.CurrentTime();
}

// ---- The time query ------------------------------------------------------------------------

std::string TimeQuery::UrlFromSettings() {
    std::string base = Settings::String(kUrlSetting);
    // An empty result makes Start use the device clock.
    if (base.empty()) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The key is encoded so that characters such as '&' in it cannot break up the query.
    return base + "/check?access_key=" + Http::UrlEncode(Settings::String(kKeySetting));
}

std::string TimeQuery::ReplyFor(const LocalDateTime& n) {
    nlohmann::json j;
    // The zero padding matters: the parser needs four digits to see a year first, and two each for
    // minutes and seconds.
    j["time_zone"] = {{"current_time", fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", n.year, n.month,
                                                   n.day, n.hour, n.minute, n.second)},
                      {"code", "LOCAL"}};
    return j.dump();
}

// Cuts the address down to its host, with the port if there is one, so the log line in Start
// leaves out the access key in the query.
std::string TimeQuery::HostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Credentials in the authority part are secrets too.
    if (const size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    return host;
}

std::shared_ptr<TimeQuery> TimeQuery::Start(const std::string& url) {
    auto q = std::make_shared<TimeQuery>();
    if (url.empty()) {
        // The answer is ready at once and http_ stays null, which the three methods below take as
        // a finished query without error.
        q->localBody_ = ReplyFor(Services::Device().Now());
    } else {
        Log::Debug("Time query to {}", HostOf(url));
        HttpOptions options;
        options.maxReplyBytes = static_cast<size_t>(Settings::Int(kMaxReplySetting));
        q->http_ = Http::Get(url, options);
    }
    return q;
}

bool TimeQuery::done() const {
    return !http_ || http_->done();
}

bool TimeQuery::isError() const {
    return http_ && http_->result().isError;
}

// The reference belongs to the query or its request, so keep the query alive while reading it.
const std::string& TimeQuery::body() const {
    return http_ ? http_->result().body : localBody_;
}
