#pragma once
// Command line of oakwarden-save-server.
#include <optional>
#include <string>

namespace oak_server {

struct ServerOptions {
    static constexpr const char* kDefaultHost = "127.0.0.1";
    static constexpr int kDefaultPort = 8080;
    static constexpr const char* kDefaultDb = "oakwarden-saves.sqlite";

    std::string host = kDefaultHost;
    int port = kDefaultPort;  ///< 0 picks a free port (it is logged at start)
    std::string dbPath = kDefaultDb;
    std::string certFile;     ///< PEM certificate chain; with keyFile, serves HTTPS
    std::string keyFile;      ///< PEM private key, unencrypted
    std::string timeKey;      ///< access key of /check; empty: /check is not served
    std::string issuersFile;  ///< the identity token issuers and their keys
    bool noAuth = false;      ///< accept save requests without an identity token (local tests only)
    bool help = false;

    bool Https() const { return !certFile.empty(); }
};

struct ParsedOptions {
    std::optional<ServerOptions> options;  ///< empty when the command line is wrong
    std::string error;                     ///< what was wrong, one line
};

/// Accepts "--flag VALUE" and "--flag=VALUE".
ParsedOptions ParseServerOptions(int argc, const char* const* argv);

std::string ServerUsage();

}  // namespace oak_server
