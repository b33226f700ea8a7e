// The request log never holds up a request: a reader that stops reading costs lines, counted,
// and a flood of one refusal is summarised.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "core/RequestLog.h"

using namespace oak_server;

namespace {

// A log reader that takes nothing until let go.
struct StalledReader {
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    std::vector<std::string> lines;

    RequestLog::Sink Sink() {
        return [this](std::string_view line) {
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return go; });
            lines.emplace_back(line);
        };
    }
    void Release() {
        std::lock_guard lock(mutex);
        go = true;
        released.notify_all();
    }
};

TEST(RequestLogTest, AFullQueueDropsAndCountsInsteadOfBlocking) {
    StalledReader reader;
    {
        RequestLog log(reader.Sink(), 10);
        // With the reader stalled these would block for good if the queue waited for room.
        for (int i = 0; i < 1000; ++i) log.Write("line " + std::to_string(i));
        EXPECT_FALSE(log.Flush(std::chrono::milliseconds(50)));
        const uint64_t dropped = log.Dropped();
        EXPECT_GE(dropped, 1000u - 2 * 10u);  // the queue, and one batch taken by the stalled writer
        reader.Release();
        EXPECT_TRUE(log.Flush(std::chrono::seconds(5)));
        ASSERT_FALSE(reader.lines.empty());
        EXPECT_EQ(reader.lines.back(), std::to_string(dropped) + " log lines dropped");
        EXPECT_EQ(reader.lines.size() + dropped, 1001u);
        log.Write("after");
        EXPECT_TRUE(log.Flush(std::chrono::seconds(5)));
    }
    EXPECT_EQ(reader.lines.back(), "after");
}

TEST(RequestLogTest, RepeatedRefusalsFromOneAddressAreSummarised) {
    std::vector<std::string> lines;
    {
        RequestLog log([&](std::string_view line) { lines.emplace_back(line); });
        for (int i = 0; i < 500; ++i) log.Refusal("10.0.0.7", "404 not found", "GET /x - user=- 404 (not found)");
        log.Refusal("10.0.0.8", "404 not found", "GET /y - user=- 404 (not found)");  // another address
        log.Refusal("10.0.0.7", "400 malformed", "GET /z - user=- 400 (malformed)");  // another kind
    }
    const int each = RequestLog::kRefusalsPerSecond;
    ASSERT_EQ(lines.size(), static_cast<size_t>(each + 3)) << lines.back();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GET /y - user=- 404 (not found)"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GET /z - user=- 400 (malformed)"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "10.0.0.7: " + std::to_string(500 - each) +
                             " more refused like this: GET /x - user=- 404 (not found)"),
              1);
}

}  // namespace
