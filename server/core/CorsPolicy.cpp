/*
 * Checks the form of origins and builds the cross-origin headers for a reply. Allows compares the
 * whole origin text exactly, so scheme, host and port must all match a listed entry. Headers
 * relies on it: an unlisted origin gets Vary alone, and with no origins listed there are no
 * headers at all.
 */
#include "core/CorsPolicy.h"

#include <algorithm>

namespace oak_server {

namespace {

bool IsHostChar(char c) {
    // Browsers send origins in lower case, without a path, user or trailing slash.
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

bool CorsPolicy::IsValidOrigin(std::string_view origin) {
    std::string_view rest;
    if (origin.starts_with("https://")) {
        rest = origin.substr(8);
    } else if (origin.starts_with("http://")) {
        rest = origin.substr(7);
    } else {
        return false;
    }
    // The limit covers host and port together, without the scheme.
    if (rest.empty() || rest.size() > 255) return false;
    size_t hostEnd = 0;
    // A bracketed IPv6 host. The shortest accepted is "[::]", whose bracket closes at index 3;
    // "[::1]" closes at 4.
    if (rest.front() == '[') {
        hostEnd = rest.find(']');
        if (hostEnd == std::string_view::npos || hostEnd < 3) return false;
        for (char c : rest.substr(1, hostEnd - 1)) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ':' || c == '.')) return false;
        }
        ++hostEnd;
    } else {
        while (hostEnd < rest.size() && IsHostChar(rest[hostEnd])) ++hostEnd;
        if (hostEnd == 0) return false;
    }
    if (hostEnd == rest.size()) return true;
    const std::string_view port = rest.substr(hostEnd);
    if (port.size() < 2 || port.size() > 6 || port.front() != ':') return false;
    for (char c : port.substr(1)) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool CorsPolicy::Allows(std::string_view origin) const {
    return !origin.empty() && std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

std::vector<std::pair<std::string, std::string>> CorsPolicy::Headers(std::string_view origin,
                                                                     bool preflight) const {
    std::vector<std::pair<std::string, std::string>> headers;
    if (!Enabled()) return headers;
    // The answer depends on the Origin header, so a cache between must keep them apart.
    headers.emplace_back("Vary", "Origin");
    // Vary is already set here, so a cache does not hand this refusal to a listed origin.
    if (!Allows(origin)) return headers;
    headers.emplace_back("Access-Control-Allow-Origin", std::string(origin));
    if (preflight) {
        headers.emplace_back("Access-Control-Allow-Methods", std::string(kAllowedMethods));
        headers.emplace_back("Access-Control-Allow-Headers", std::string(kAllowedHeaders));
        headers.emplace_back("Access-Control-Max-Age", std::string(kMaxAgeSeconds));
    }
    return headers;
}

}  // namespace oak_server
