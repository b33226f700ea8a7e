#pragma once
// The time reply the game reads for its daily refresh, so a test or a small deployment needs no
// outside time service:
//   GET /check?access_key=K  ->  {"time_zone":{"current_time":"2025-03-01T10:00:00+01:00","code":"CET"}}
#include <ctime>
#include <string>
#include <string_view>

namespace oak_server {

struct TimeService {
    static constexpr std::string_view kPath = "/check";
    static constexpr std::string_view kKeyField = "access_key";
    static constexpr size_t kMaxKeyLength = 256;

    /// The reply for `now`, in the server's local time with its offset and zone abbreviation.
    static std::string ReplyJson(std::time_t now);

    /// Compares without leaking, through timing, how much of `given` matches (nor its length).
    static bool KeyMatches(std::string_view given, std::string_view expected);
};

}  // namespace oak_server
