#pragma once
// What one client may take of the server, so slow or greedy clients never starve the others.
#include <cstddef>
#include <cstdint>

namespace oak_server {

struct HttpLimits {
    /// The whole request head (request line and headers) must arrive within this.
    int headerTimeoutSeconds = 5;
    /// The whole body must arrive within this once the head is in.
    int bodyTimeoutSeconds = 15;
    /// A kept-alive connection waits this long for its next request.
    static constexpr int kIdleTimeoutSeconds = 5;
    /// Open connections, in all and from one address; past them a new connection is closed at once.
    /// An idle connection costs a few kilobytes and no thread, so the cap can be high.
    int maxConnections = 16384;
    int maxConnectionsPerAddress = 64;
    /// Requests per second from one address, with bursts of twice that; past it: 429. 0: no limit.
    /// Generous, because many phones can share one carrier address.
    int requestsPerSecond = 50;
    /// Request bodies being read or handled at once, by their Content-Length; past it: 503.
    uint64_t bodyBudgetBytes = uint64_t{256} * 1024 * 1024;
    /// A request head (request line and headers) larger than this: 431.
    static constexpr size_t kMaxHeadBytes = 16 * 1024;
};

}  // namespace oak_server
