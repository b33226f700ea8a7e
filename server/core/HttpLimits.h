#pragma once
// What one client may take of the server, so slow or greedy clients never starve the others.
namespace oak_server {

struct HttpLimits {
    /// The whole request head (request line and headers) must arrive within this.
    int headerTimeoutSeconds = 5;
    /// The whole body must arrive within this once the head is in.
    int bodyTimeoutSeconds = 15;
    /// A kept-alive connection waits this long for its next request.
    static constexpr int kIdleTimeoutSeconds = 5;
    /// Open connections, in all and from one address; past them a new connection is closed at once.
    int maxConnections = 2048;
    int maxConnectionsPerAddress = 64;
    /// Requests per second from one address, with bursts of twice that; past it: 429. 0: no limit.
    /// Generous, because many phones can share one carrier address.
    int requestsPerSecond = 50;
};

}  // namespace oak_server
