#pragma once
// Command line of oakwarden-save-server.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/HttpLimits.h"
#include "core/SaveStore.h"

namespace oak_server {

struct ServerOptions {
    static constexpr const char* kDefaultHost = "127.0.0.1";
    static constexpr int kDefaultPort = 8080;
    static constexpr const char* kDefaultDb = "oakwarden-saves.sqlite";

    enum class Command {
        Serve,     ///< the server itself
        Versions,  ///< list a user's kept versions
        Restore,   ///< make one of them the latest again
    };
    Command command = Command::Serve;

    std::string host = kDefaultHost;
    int port = kDefaultPort;          ///< 0 picks a free port (it is logged at start)
    std::string dbPath = kDefaultDb;  ///< an SQLite file or a postgresql:// URL
    std::string certFile;             ///< PEM certificate chain; with keyFile, serves HTTPS
    std::string keyFile;              ///< PEM private key, unencrypted
    std::string timeKey;              ///< access key of /check; empty: /check is not served
    std::string issuersFile;          ///< the identity token issuers and their keys
    bool noAuth = false;              ///< accept save requests without an identity token (local tests only)
    HttpLimits limits;
    std::vector<std::string> corsOrigins;  ///< browser origins given cross-origin access
    DatabaseTimeouts dbTimeouts;
    std::string userId;         ///< versions, restore
    int64_t versionNumber = 0;  ///< restore
    bool help = false;

    bool Https() const { return !certFile.empty(); }
};

struct ParsedOptions {
    std::optional<ServerOptions> options;  ///< empty when the command line is wrong
    std::string error;                     ///< what was wrong, one line
};

/// Accepts "--flag VALUE" and "--flag=VALUE"; "versions" or "restore" first picks that command.
ParsedOptions ParseServerOptions(int argc, const char* const* argv);

std::string ServerUsage();

}  // namespace oak_server
