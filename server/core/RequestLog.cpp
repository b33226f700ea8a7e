/*
 * Queues log lines and hands them to the sink on one background thread. Write and Refusal add
 * lines through Enqueue; Loop takes the whole queue at once and calls the sink without holding the
 * lock. Refusals are first counted in a window per address and kind, whose summary is queued by
 * the next such refusal after it closes, by Loop, or by the destructor. One mutex guards the
 * queue, windows, counters and flags.
 */
#include "core/RequestLog.h"

#include <vector>

namespace oak_server {

RequestLog::RequestLog(Sink sink, size_t maxQueued) : sink_(std::move(sink)), maxQueued_(maxQueued) {
    thread_ = std::thread([this] { Loop(); });
}

RequestLog::~RequestLog() {
    {
        // Held counts are queued under the same lock that sets stopping_, because Loop returns as
        // soon as it is stopping with an empty queue.
        std::lock_guard lock(mutex_);
        CloseWindows(Clock::now(), true);
        stopping_ = true;
    }
    queued_.notify_all();
    thread_.join();
}

void RequestLog::Enqueue(std::string line) {
    if (queue_.size() >= maxQueued_) {
        ++dropped_;
        ++droppedUntold_;
        return;
    }
    queue_.push_back(std::move(line));
    queued_.notify_one();
}

void RequestLog::Write(std::string line) {
    if (!sink_) return;
    std::lock_guard lock(mutex_);
    Enqueue(std::move(line));
}

void RequestLog::Refusal(std::string_view address, std::string_view kind, std::string line) {
    if (!sink_) return;
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    std::string key(address);
    key += ' ';
    key += kind;
    Window& w = windows_[key];
    if (w.written == 0 && w.held == 0) w.start = now;
    // Of 25 refusals inside one second, 10 are queued and 15 held; the next one after that second
    // queues "15 more refused like this" with the last held line, then opens a new window.
    if (now - w.start >= std::chrono::seconds(1)) {
        if (w.held > 0)
            Enqueue(std::string(address) + ": " + std::to_string(w.held) + " more refused like this: " + w.last);
        w = Window{now, 0, 0, {}};
    }
    if (w.written < kRefusalsPerSecond) {
        ++w.written;
        Enqueue(std::move(line));
    } else {
        ++w.held;
        w.last = std::move(line);
    }
}

void RequestLog::CloseWindows(Clock::time_point now, bool all) {
    for (auto it = windows_.begin(); it != windows_.end();) {
        Window& w = it->second;
        if (!all && now - w.start < std::chrono::seconds(1)) {
            ++it;
            continue;
        }
        if (w.held > 0) {
            const std::string address = it->first.substr(0, it->first.find(' '));
            Enqueue(address + ": " + std::to_string(w.held) + " more refused like this: " + w.last);
        }
        it = windows_.erase(it);
    }
}

bool RequestLog::Flush(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, patience, [&] { return queue_.empty() && !writing_ && droppedUntold_ == 0; });
}

uint64_t RequestLog::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void RequestLog::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Woken once a second at least, to write the summaries of windows that have closed.
        queued_.wait_for(lock, std::chrono::seconds(1),
                         [&] { return stopping_ || !queue_.empty() || droppedUntold_ > 0; });
        CloseWindows(Clock::now(), false);
        // Pushed directly, not through Enqueue, so the size limit cannot drop the notice itself.
        if (queue_.empty() && droppedUntold_ > 0) {
            queue_.push_back(std::to_string(droppedUntold_) + " log lines dropped");
            droppedUntold_ = 0;
        }
        if (queue_.empty()) {
            idle_.notify_all();
            if (stopping_) return;
            continue;
        }
        std::deque<std::string> lines;
        lines.swap(queue_);
        // The swapped-out lines have left queue_ but may not have reached the sink; writing_ keeps
        // Flush waiting for them.
        writing_ = true;
        lock.unlock();
        for (const std::string& line : lines) sink_(line);
        lock.lock();
        writing_ = false;
        if (queue_.empty() && droppedUntold_ == 0) idle_.notify_all();
    }
}

}  // namespace oak_server
