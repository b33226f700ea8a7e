#pragma once
// The request log, written by a thread of its own so that no request ever waits on the log's
// reader. A full queue drops lines and counts them ("N log lines dropped" once it drains), and
// refusals of one kind from one address are summarised past a rate instead of logged one by one,
// so a flood can neither stall the server nor fill the disk.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace oak_server {

class RequestLog {
public:
    using Sink = std::function<void(std::string_view)>;
    using Clock = std::chrono::steady_clock;

    static constexpr size_t kMaxQueuedLines = 65536;
    /// Refusal lines of one kind from one address written per second; the rest are counted.
    static constexpr int kRefusalsPerSecond = 10;

    /// `sink` null: lines go nowhere.
    explicit RequestLog(Sink sink, size_t maxQueued = kMaxQueuedLines);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    /// Never blocks: past the queue's size the line is dropped and counted.
    void Write(std::string line);
    /// A refused request, `kind` saying how (status and reason), from `address`.
    void Refusal(std::string_view address, std::string_view kind, std::string line);
    /// Waits up to `patience` until every line queued so far is written; false if that did not happen.
    bool Flush(std::chrono::milliseconds patience);

    uint64_t Dropped() const;

private:
    struct Window {
        Clock::time_point start;
        int written = 0;
        uint64_t held = 0;  // refusals counted, not written
        std::string last;
    };
    void Loop();
    void Enqueue(std::string line);  // with mutex_ held
    void CloseWindows(Clock::time_point now, bool all);  // with mutex_ held

    Sink sink_;
    size_t maxQueued_;
    mutable std::mutex mutex_;
    std::condition_variable queued_, idle_;
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Window> windows_;
    uint64_t dropped_ = 0;        // in all
    uint64_t droppedUntold_ = 0;  // since the last "dropped" line
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace oak_server
