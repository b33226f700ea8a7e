#pragma once
// Cross-origin access for the browser build of the game: only the origins given with --cors-origin
// get the Access-Control-Allow-* headers and an answer to their preflight. A request without an
// Origin header (the native game) is served exactly as before.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oak_server {

class CorsPolicy {
public:
    /// What the game's requests use: GET for reads and /check, POST forms for writes.
    static constexpr std::string_view kAllowedMethods = "GET, POST";
    static constexpr std::string_view kAllowedHeaders = "Authorization, Content-Type";
    /// How long a browser may keep a preflight's answer.
    static constexpr std::string_view kMaxAgeSeconds = "600";

    CorsPolicy() = default;
    explicit CorsPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {}

    /// "scheme://host[:port]" with scheme http or https, no path, nothing else.
    static bool IsValidOrigin(std::string_view origin);

    bool Enabled() const { return !origins_.empty(); }
    bool Allows(std::string_view origin) const;

    /// A preflight this policy answers: OPTIONS from a listed origin asking for a method.
    bool IsPreflight(std::string_view method, std::string_view origin, std::string_view requestMethod) const {
        return method == "OPTIONS" && !requestMethod.empty() && Allows(origin);
    }

    /// Headers for a reply to a request carrying `origin` (empty when none); `preflight` adds the
    /// methods, headers and max age.
    std::vector<std::pair<std::string, std::string>> Headers(std::string_view origin, bool preflight) const;

private:
    std::vector<std::string> origins_;
};

}  // namespace oak_server
