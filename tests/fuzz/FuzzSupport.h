#pragma once
// What the fuzz targets share: the entry point libFuzzer calls, a quiet log, a scratch folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

/// Drops every log line (the readers log each bad input; millions of them would only slow the run).
void QuietLog();
/// A folder of this process's own under /tmp, created on first use.
const std::string& ScratchDir();
/// Writes `bytes` to ScratchDir()/name and returns the path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

/// Splits the input at '\n' into fields: the first `n - 1` lines, then the rest as the last field.
struct Fields {
    Fields(std::string_view text, int n);
    std::string_view operator[](int i) const;
    std::string_view parts[8];
};

}  // namespace fuzz
