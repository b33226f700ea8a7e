/*
 * Turns the command line into a ServerOptions, or into one line saying what is wrong with it.
 * ParseServerOptions walks the arguments once: it takes the command from the first one, splits
 * flags from values, and has ParseListen, ParseNumber and CorsPolicy check the values that have a
 * form to keep. Rules that span several flags wait until the walk is over and the set of given
 * flags is complete. The options move into the result only on success, so a rejected command line
 * leaves them empty.
 */
#include "core/ServerOptions.h"

#include "core/CorsPolicy.h"

#include <set>
#include <string_view>

namespace oak_server {
namespace {

// Covers host names, IPv4 and IPv6 without its brackets. A colon may pass because ParseListen has
// already refused one outside brackets; an underscore or a zone such as %eth0 is refused.
bool IsHostChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == ':';
}

// "ADDR:PORT" or "[IPv6]:PORT".
bool ParseListen(std::string_view text, std::string& host, int& port) {
    // The last colon, since an IPv6 address has its own: "[::1]:8080" splits into "[::1]" and
    // "8080", and the brackets come off below.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return false;
    std::string_view addr = text.substr(0, colon);
    const std::string_view portText = text.substr(colon + 1);
    if (addr.size() >= 2 && addr.front() == '[' && addr.back() == ']') {
        addr = addr.substr(1, addr.size() - 2);
    } else if (addr.find(':') != std::string_view::npos) {
        return false;  // a bare IPv6 address is ambiguous
    }
    if (addr.empty() || addr.size() > 255) return false;
    for (char c : addr) {
        if (!IsHostChar(c)) return false;
    }
    // Five digits at most keep value under 100000, so the sum cannot overflow before the range
    // check.
    if (portText.empty() || portText.size() > 5) return false;
    int value = 0;
    for (char c : portText) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > 65535) return false;
    // Written only once everything has passed, so a refused text leaves the caller's host and port
    // as they were.
    host = addr;
    port = value;
    return true;
}

}  // namespace

// The defaults quoted here are plain text, not read from ServerOptions or HttpLimits: whoever
// changes a default there must change it here too.
std::string ServerUsage() {
    return "usage: oakwarden-save-server (--issuers FILE | --no-auth) [--listen ADDR:PORT] [--db DB]\n"
           "                            [--cert FILE --key FILE] [--time-key KEY] [limits]\n"
           "       oakwarden-save-server versions --db DB --user ID\n"
           "       oakwarden-save-server restore --db DB --user ID --version N\n"
           "  --listen ADDR:PORT  address to serve on (default 127.0.0.1:8080; port 0 picks a free one)\n"
           "  --db DB             SQLite file (default oakwarden-saves.sqlite) or postgresql://… URL\n"
           "  --cert FILE         PEM certificate chain; with --key, serves HTTPS instead of HTTP\n"
           "  --key FILE          PEM private key of the certificate (not passphrase-protected)\n"
           "  --issuers FILE      identity token issuers with their JWKS files (see README.md)\n"
           "  --no-auth           take save requests without identity tokens (local tests only)\n"
           "  --time-key KEY      answer GET /check?access_key=KEY with the time (off without it)\n"
           "  --header-timeout S  seconds a request head may take to arrive (default 5)\n"
           "  --body-timeout S    seconds a request body may take to arrive (default 15)\n"
           "  --max-connections N             open connections in all (default 16384)\n"
           "  --max-connections-per-address N open connections from one address (default 64)\n"
           "  --rate-limit N      requests per second from one address, 0 for none (default 50)\n"
           "  --db-connect-timeout S    seconds to reach PostgreSQL before answering 503 (default 5)\n"
           "  --db-statement-timeout S  seconds a PostgreSQL statement may take, likewise (default 5)\n"
           "  --body-budget MIB   request bodies held at once, in MiB, before 503 (default 256)\n"
           "  --cors-origin ORIGIN  let the browser game from ORIGIN (https://host[:port]) call; repeatable\n"
           "  --user ID           the user of versions and restore\n"
           "  --version N         the version restore makes the latest again\n"
           "  --help              show this text\n";
}

namespace {

// A whole number within [low, high].
bool ParseNumber(std::string_view text, int64_t low, int64_t high, int64_t& out) {
    // Twelve digits reach 999999999999, far inside int64_t, so the loop cannot overflow; it is
    // also the upper end --version allows. Signs are refused, leading zeros are not: "007" is 7.
    if (text.empty() || text.size() > 12) return false;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

ParsedOptions ParseServerOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    ServerOptions options;
    // Names of the flags given so far. It catches repeats, and after the loop it tells a flag that
    // was given from a default that merely looks the same.
    std::set<std::string, std::less<>> seen;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    // argv[0] is the program. A command word counts only in first place; further on, "versions" is
    // an unknown argument.
    int first = 1;
    if (argc > 1 && (std::string_view(argv[1]) == "versions" || std::string_view(argv[1]) == "restore")) {
        options.command = std::string_view(argv[1]) == "versions" ? ServerOptions::Command::Versions
                                                                  : ServerOptions::Command::Restore;
        first = 2;
    }
    const bool serving = options.command == ServerOptions::Command::Serve;
    for (int i = first; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Does not end the walk: the remaining arguments are still parsed, so "--help --bogus" is
        // an error. What help does skip are the checks after the loop, so "versions --help" works
        // without --db.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        // Handled before values are split off because it takes none; "--no-auth=1" goes on and
        // ends as an unknown argument.
        if (arg == "--no-auth" && serving) {
            options.noAuth = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Splits at the first equals sign, so "--time-key=a=b" gives the value "a=b".
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // A flag added here needs its own branch below as well. Without one it falls into the last
        // else, which reads it as a number and stores it in maxConnectionsPerAddress.
        static const std::set<std::string_view> kServeFlags = {"--listen",
                                                               "--db",
                                                               "--cert",
                                                               "--key",
                                                               "--time-key",
                                                               "--issuers",
                                                               "--header-timeout",
                                                               "--body-timeout",
                                                               "--max-connections",
                                                               "--max-connections-per-address",
                                                               "--rate-limit",
                                                               "--body-budget",
                                                               "--db-connect-timeout",
                                                               "--db-statement-timeout",
                                                               "--cors-origin"};
        static const std::set<std::string_view> kAdminFlags = {"--db", "--user", "--version"};
        const bool known =
            serving ? kServeFlags.contains(name)
                    : kAdminFlags.contains(name) &&
                          (name != "--version" || options.command == ServerOptions::Command::Restore);
        if (!known) return fail("unknown argument: " + std::string(arg));
        if (!seen.emplace(name).second && name != "--cors-origin") return fail(std::string(name) + " given twice");
        // No inline value, so the next argument is the value, whatever it looks like; moving i on
        // keeps the loop from reading it as a flag.
        if (!value) {
            if (i + 1 >= argc) return fail(std::string(name) + " needs a value");
            value = argv[++i];
        }
        // Refusing empty values lets an empty string in ServerOptions mean "not given", which
        // Https() relies on for certFile.
        if (value->empty()) return fail(std::string(name) + " needs a value");

        int64_t number = 0;
        // On failure it fills result.error itself, so callers return result directly instead of
        // going through fail.
        auto numberIn = [&](int64_t low, int64_t high) {
            if (ParseNumber(*value, low, high, number)) return true;
            result.error = std::string(name) + " expects a whole number from " + std::to_string(low) +
                           " to " + std::to_string(high) + ", got: " + std::string(*value);
            return false;
        };
        if (name == "--listen") {
            if (!ParseListen(*value, options.host, options.port)) {
                return fail("--listen expects ADDR:PORT with a port from 0 to 65535, got: " +
                            std::string(*value));
            }
        } else if (name == "--db") {
            options.dbPath = *value;
        } else if (name == "--time-key") {
            // Never echoed back: the key is a secret.
            if (value->size() > 256) return fail("--time-key is longer than 256 characters");
            // Bytes from 0x80 up fail either way: where char is signed they are negative and meet
            // the first test, elsewhere they meet the second.
            for (char c : *value) {
                if (c <= 0x20 || c >= 0x7f) return fail("--time-key must be printable ASCII without spaces");
            }
            options.timeKey = *value;
        } else if (name == "--issuers") {
            options.issuersFile = *value;
        } else if (name == "--cert") {
            options.certFile = *value;
        } else if (name == "--key") {
            options.keyFile = *value;
        } else if (name == "--cors-origin") {
            if (!CorsPolicy::IsValidOrigin(*value))
                return fail("--cors-origin expects http[s]://host[:port] in lower case, got: " +
                            std::string(*value));
            options.corsOrigins.emplace_back(*value);
        } else if (name == "--user") {
            options.userId = *value;
        } else if (name == "--version") {
            if (!numberIn(1, INT64_C(999999999999))) return result;
            options.versionNumber = number;
        } else if (name == "--db-connect-timeout" || name == "--db-statement-timeout") {
            // libpq takes no connect timeout under 2 s.
            if (!numberIn(name == "--db-connect-timeout" ? 2 : 1, 3600)) return result;
            (name == "--db-connect-timeout" ? options.dbTimeouts.connectSeconds
                                            : options.dbTimeouts.statementSeconds) = static_cast<int>(number);
        } else if (name == "--body-budget") {
            if (!numberIn(1, 1024 * 1024)) return result;
            // Widened to 64 bits before multiplying: the largest value allowed, 1048576 MiB, is
            // 2^40 bytes. The default of 256 gives 268435456.
            options.limits.bodyBudgetBytes = static_cast<uint64_t>(number) * 1024 * 1024;
        } else {
            // The limits.
            if (!numberIn(name == "--rate-limit" ? 0 : 1, 1000000)) return result;
            // The last arm stands for --max-connections-per-address, the one flag left. The upper
            // bound of 1000000 makes the cast to int lossless.
            int& slot = name == "--header-timeout"    ? options.limits.headerTimeoutSeconds
                        : name == "--body-timeout"    ? options.limits.bodyTimeoutSeconds
                        : name == "--max-connections" ? options.limits.maxConnections
                        : name == "--rate-limit"      ? options.limits.requestsPerSecond
                                                      : options.limits.maxConnectionsPerAddress;
            slot = static_cast<int>(number);
        }
    }
    if (options.help) {
        result.options = std::move(options);
        return result;
    }
    if (!serving) {
        // dbPath has a default, so only seen can tell that --db was left out; without this test,
        // versions and restore would work on the default file.
        if (!seen.contains("--db")) return fail("give the database with --db");
        if (!seen.contains("--user")) return fail("give the user with --user");
        if (options.command == ServerOptions::Command::Restore && !seen.contains("--version"))
            return fail("give the version to restore with --version");
    }
    // Passes when both or neither were given; versions and restore accept neither flag, so they
    // pass too.
    if (seen.contains("--cert") != seen.contains("--key")) return fail("--cert and --key go together");
    // The two sides are equal when both flags were given or both are absent, and noAuth then tells
    // which message fits.
    if (serving && seen.contains("--issuers") == options.noAuth)
        return fail(options.noAuth ? "--issuers and --no-auth exclude each other"
                                   : "give --issuers FILE, or --no-auth for a local test");
    result.options = std::move(options);
    return result;
}

}  // namespace oak_server
