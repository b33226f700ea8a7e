#pragma once
// Per client address: how many connections are open, and a token bucket of requests.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/HttpLimits.h"

namespace oak_server {

class AddressLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit AddressLimiter(const HttpLimits& limits) : limits_(limits) {}

    /// Counts a new connection from `address`; false (and nothing counted) past either cap.
    bool Open(const std::string& address);
    void Close(const std::string& address);
    /// Takes one request from the address's bucket; false when it is empty (answer 429).
    bool TakeRequest(const std::string& address, Clock::time_point now = Clock::now());
    int OpenConnections() const;

private:
    struct Entry {
        int connections = 0;
        double tokens = 0;
        Clock::time_point refilled{};
        bool started = false;
    };
    double Burst() const { return 2.0 * limits_.requestsPerSecond; }
    void Purge(Clock::time_point now);
    static constexpr size_t kPurgeFloor = 4096;

    HttpLimits limits_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    int total_ = 0;
    size_t purgeAt_ = kPurgeFloor;
};

}  // namespace oak_server
