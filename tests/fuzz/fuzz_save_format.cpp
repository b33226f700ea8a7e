// The stored forms of the save: Base64 integer arrays and the {"Items": [...]} list wrappers.
// What decodes must encode back to a text that decodes to the same values.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "state/SaveFormat.h"

namespace {

template <typename Read, typename Write>
void RoundTrip(std::string_view text, Read read, Write write) {
    const auto first = read(text);
    if (!first) return;
    const std::string again = write(first->records);
    const auto second = read(again);
    if (!second || second->records.size() != first->records.size() || !second->bad.empty()) std::abort();
    (void)SaveFormat::WrapRecordTexts(first->bad);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto values = SaveFormat::DecodeIntArray(text, "fuzz")) {
        const auto back = SaveFormat::DecodeIntArray(SaveFormat::EncodeIntArray(*values), "fuzz");
        if (!back || *back != *values) std::abort();
    }
    RoundTrip(text, SaveFormat::ItemsFromJson, [](const auto& r) { return SaveFormat::ItemsToJson(r); });
    RoundTrip(text, SaveFormat::HeroesBagFromJson,
              [](const auto& r) { return SaveFormat::HeroesBagToJson(r); });
    RoundTrip(text, SaveFormat::SkillLevelsFromJson,
              [](const auto& r) { return SaveFormat::SkillLevelsToJson(r); });
    return 0;
}
