#include "core/ServerOptions.h"

#include <string_view>

namespace oak_server {
namespace {

bool IsHostChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == ':';
}

// "ADDR:PORT" or "[IPv6]:PORT".
bool ParseListen(std::string_view text, std::string& host, int& port) {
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
    if (portText.empty() || portText.size() > 5) return false;
    int value = 0;
    for (char c : portText) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > 65535) return false;
    host = addr;
    port = value;
    return true;
}

}  // namespace

std::string ServerUsage() {
    return "usage: oakwarden-save-server (--issuers FILE | --no-auth) [--listen ADDR:PORT] [--db FILE]\n"
           "                            [--cert FILE --key FILE] [--time-key KEY]\n"
           "  --listen ADDR:PORT  address to serve on (default 127.0.0.1:8080; port 0 picks a free one)\n"
           "  --db FILE           SQLite file holding the records (default oakwarden-saves.sqlite)\n"
           "  --cert FILE         PEM certificate chain; with --key, serves HTTPS instead of HTTP\n"
           "  --key FILE          PEM private key of the certificate (not passphrase-protected)\n"
           "  --issuers FILE      identity token issuers with their JWKS files (see README.md)\n"
           "  --no-auth           take save requests without identity tokens (local tests only)\n"
           "  --time-key KEY      answer GET /check?access_key=KEY with the time (off without it)\n"
           "  --help              show this text\n";
}

ParsedOptions ParseServerOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    ServerOptions options;
    bool seenListen = false, seenDb = false, seenCert = false, seenKey = false, seenTimeKey = false,
         seenIssuers = false;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--no-auth") {
            options.noAuth = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        bool* seen = name == "--listen"     ? &seenListen
                     : name == "--db"       ? &seenDb
                     : name == "--cert"     ? &seenCert
                     : name == "--key"      ? &seenKey
                     : name == "--time-key" ? &seenTimeKey
                     : name == "--issuers"  ? &seenIssuers
                                            : nullptr;
        if (!seen) return fail("unknown argument: " + std::string(arg));
        if (*seen) return fail(std::string(name) + " given twice");
        *seen = true;
        if (!value) {
            if (i + 1 >= argc) return fail(std::string(name) + " needs a value");
            value = argv[++i];
        }
        if (value->empty()) return fail(std::string(name) + " needs a value");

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
            for (char c : *value) {
                if (c <= 0x20 || c >= 0x7f) return fail("--time-key must be printable ASCII without spaces");
            }
            options.timeKey = *value;
        } else if (name == "--issuers") {
            options.issuersFile = *value;
        } else if (name == "--cert") {
            options.certFile = *value;
        } else {
            options.keyFile = *value;
        }
    }
    if (seenCert != seenKey) return fail("--cert and --key go together");
    if (!options.help && seenIssuers == options.noAuth)
        return fail(options.noAuth ? "--issuers and --no-auth exclude each other"
                                   : "give --issuers FILE, or --no-auth for a local test");
    result.options = std::move(options);
    return result;
}

}  // namespace oak_server
