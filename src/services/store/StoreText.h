#pragma once
// Numbers as the store's screens write them.
#include <string>

namespace StoreText {
/// 1500000 -> "1,500,000".
std::string Thousands(int value);
}  // namespace StoreText
