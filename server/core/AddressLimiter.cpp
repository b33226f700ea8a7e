/*
 * Limits clients by address under one mutex. Open and Close keep the per-address and total
 * connection counts in step, so each successful Open needs one Close. TakeRequest spends from a
 * bucket in the same entry, which outlives the connection so that reconnecting does not refill it.
 */
#include "core/AddressLimiter.h"

#include <algorithm>

namespace oak_server {

bool AddressLimiter::Open(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (total_ >= limits_.maxConnections) return false;
    if (entries_.size() >= purgeAt_) Purge(Clock::now());
    Entry& entry = entries_[address];
    if (entry.connections >= limits_.maxConnectionsPerAddress) return false;
    ++entry.connections;
    ++total_;
    return true;
}

void AddressLimiter::Close(const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(address);
    if (it == entries_.end()) return;
    --it->second.connections;
    --total_;
}

// Needs the mutex held by the caller. With 5 requests per second the burst is 10, so a bucket is
// full again after 2 seconds.
void AddressLimiter::Purge(Clock::time_point now) {
    // An address with nothing open whose bucket has refilled is the same as a new one.
    const double refill = limits_.requestsPerSecond > 0 ? Burst() / limits_.requestsPerSecond : 0;
    std::erase_if(entries_, [&](const auto& item) {
        const Entry& e = item.second;
        return e.connections <= 0 && std::chrono::duration<double>(now - e.refilled).count() >= refill;
    });
    // Doubling keeps sweeps rare: 3000 entries left put the next one at 6000.
    purgeAt_ = std::max(kPurgeFloor, 2 * entries_.size());
}

bool AddressLimiter::TakeRequest(const std::string& address, Clock::time_point now) {
    if (limits_.requestsPerSecond <= 0) return true;
    std::lock_guard lock(mutex_);
    Entry& entry = entries_[address];
    if (!entry.started) {
        entry.started = true;
        entry.tokens = Burst();
    } else {
        // `now` is taken before the lock, so it can lie behind another thread's stamp; a negative
        // gap counts as zero.
        const double seconds = std::chrono::duration<double>(now - entry.refilled).count();
        entry.tokens = std::min(Burst(), entry.tokens + std::max(0.0, seconds) * limits_.requestsPerSecond);
    }
    entry.refilled = now;
    if (entry.tokens < 1) return false;
    entry.tokens -= 1;
    return true;
}

int AddressLimiter::OpenConnections() const {
    std::lock_guard lock(mutex_);
    return total_;
}

}  // namespace oak_server
