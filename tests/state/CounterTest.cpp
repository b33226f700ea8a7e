/*
 * Checks that Counter::Added and Counter::Add agree and stop at int's limits instead of
 * overflowing: 2147483000 + 1000 would be 2147484000, past 2147483647, so the result is kMax, and
 * kMin + 1 - 5 gives kMin.
 */
#include "state/Counter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(CounterTest, AdditionStopsAtTheLimitsOfInt) {
    struct Case {
        int value, amount, want;
    } cases[] = {
        {5000, 250, 5250},    {2147483000, 1000, kMax}, {kMax, kMax, kMax},
        {kMax, -1, kMax - 1}, {10, -30, -20},           {kMin + 1, -5, kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Counter::Added(c.value, c.amount), c.want) << c.value << " + " << c.amount;
        int counter = c.value;
        Counter::Add(counter, c.amount);
        EXPECT_EQ(counter, c.want);
    }
}

}  // namespace
