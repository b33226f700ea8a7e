/*
 * Formats shop amounts by handing them to the engine's NumberText::Count.
 */
#include "services/store/StoreText.h"
#include "engine/ui/NumberText.h"

namespace StoreText {
std::string Thousands(int value) {
    return NumberText::Count(value);
}
}  // namespace StoreText
