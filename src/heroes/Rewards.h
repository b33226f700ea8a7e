#pragma once
// Payments and grants of the hero screens, saturating at the int limits so a long game can never
// wrap a counter around.
#include <climits>

namespace Rewards {

/// field += amount, held at INT_MAX (and INT_MIN for a negative amount).
inline void Grant(int& field, int amount) {
    const long long v = static_cast<long long>(field) + amount;
    field = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
/// a x b, held at INT_MAX for non-negative inputs.
inline int Times(int a, int b) {
    const long long v = static_cast<long long>(a) * b;
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
/// Takes `price` from `field` when it holds at least that much; false (and nothing taken) if not.
inline bool Pay(int& field, int price) {
    if (price < 0 || field < price) return false;
    field -= price;
    return true;
}

}  // namespace Rewards
