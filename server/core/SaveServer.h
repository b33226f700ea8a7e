#pragma once
// The HTTP(S) front of the save script: binds a socket, serves each connection on its own thread
// against the time and size limits, and hands every request to SaveRequestHandler.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/HttpLimits.h"
#include "core/SaveRequestHandler.h"

namespace oak_server {

class SaveStore;

struct ListenConfig {
    std::string host = "127.0.0.1";
    int port = 0;          ///< 0 picks a free port; Port() tells which
    std::string certFile;  ///< both set: HTTPS (TLS 1.2 or newer); both empty: plain HTTP
    std::string keyFile;
    HttpLimits limits;
    std::vector<std::string> corsOrigins;  ///< see CorsPolicy
};

class SaveServer {
public:
    /// Largest request body read; enough for the largest DataJson fully percent-encoded.
    static constexpr size_t kMaxRequestBodyBytes = 1024 * 1024;
    /// Answers 200 while the database does, 503 when it does not; for load balancers.
    static constexpr std::string_view kHealthPath = "/healthz";

    /// Receives one line per request (and nothing else). Called from worker threads, one at a time.
    using LogLine = std::function<void(std::string_view)>;

    SaveServer(SaveStore& store, LogLine log, HandlerConfig config = {});
    ~SaveServer();
    SaveServer(const SaveServer&) = delete;
    SaveServer& operator=(const SaveServer&) = delete;

    /// Loads the certificate, if any, and binds. Returns an empty text on success, else the reason.
    std::string Bind(const ListenConfig& config);
    int Port() const;

    /// Serves until Stop(). Call once, after a successful Bind.
    void Run();
    /// Safe from any thread, before, during or after Run; returns once Run has (requests in flight
    /// finish first, idle connections are closed).
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace oak_server
