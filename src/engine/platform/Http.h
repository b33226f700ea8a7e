#pragma once
// Non-blocking HTTP (libcurl on Linux, the Fetch API in a browser). Requests progress when the
// frame loop polls (the Http system does it every frame); routines wait with WaitUntil(req.done()).
// HTTPS certificates are always verified; an extra trusted CA file can be added.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct HttpResult {
    bool done = false;
    /// True when the transfer failed or the server answered with status 400 or more.
    bool isError = false;
    long status = 0;
    std::string body;
    /// Human-readable reason when isError ("Couldn't connect to server", "HTTP 404").
    std::string error;
};

/// Shared handle to one request; keep it while waiting.
class HttpRequest {
public:
    bool done() const { return result_.done; }
    const HttpResult& result() const { return result_; }

private:
    friend struct HttpInternals;
    HttpResult result_;
};

using HttpForm = std::vector<std::pair<std::string, std::string>>;

/// Per-request limits and extras.
struct HttpOptions {
    static constexpr size_t kDefaultMaxReplyBytes = 4 * 1024 * 1024;
    /// A reply body (after decompression) longer than this fails the request; nothing past the
    /// cap is kept in memory.
    size_t maxReplyBytes = kDefaultMaxReplyBytes;
    /// Never reuse a kept-alive connection. libcurl silently resends a request whose reused
    /// connection died before any answer; a request that must reach the server at most once
    /// (creating a record) asks for a connection of its own instead.
    bool freshConnection = false;
    /// Extra header lines, "Name: value".
    std::vector<std::string> headers;
};

namespace Http {

std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
/// application/x-www-form-urlencoded, fields in the order given.
std::shared_ptr<HttpRequest> PostForm(const std::string& url, const HttpForm& fields,
                                      const HttpOptions& options = {});

/// Percent-encodes everything but unreserved characters (RFC 3986).
std::string UrlEncode(const std::string& text);
std::string EncodeForm(const HttpForm& fields);

/// Adds a trusted CA bundle (PEM) on top of the system's; empty for none.
void SetExtraCaFile(const std::string& path);
void SetTimeoutSeconds(long seconds);

/// Headless runs race through frames: let each poll wait up to `ms` for network activity while
/// transfers are pending, so requests finish within a sensible number of frames. 0 (the
/// default, and always in a window) never blocks.
void SetPollWaitMs(int ms);

/// Advances every transfer without blocking (see SetPollWaitMs). Called once per frame; tests may call it
/// too.
void Poll();
/// Cancels all transfers (they finish as errors). Called at shutdown.
void CancelAll();
size_t PendingCount();

/// Adds the per-frame polling to the frame loop.
void InstallSystem();

}  // namespace Http
