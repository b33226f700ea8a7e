#pragma once
// Adding to a counter of progress (coins, diamonds, stars, soul stones, mission counts, a
// battle's takings). A long-playing account, a hand-edited save or a doubled reward must never
// wrap a counter round to a negative value, so every addition to one goes through here and
// stops at the limits of int instead.
#include <cstdint>
#include <limits>

namespace Counter {

/// `value + amount`, held inside int's range.
constexpr int Added(int value, int amount) {
    const std::int64_t sum = std::int64_t{value} + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

/// Adds `amount` to `counter`, stopping at int's limits.
constexpr void Add(int& counter, int amount) {
    counter = Added(counter, amount);
}

}  // namespace Counter
