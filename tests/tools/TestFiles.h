#pragma once
// Small helpers shared by the tool tests: scratch folders, whole-file reads, PNG and WAV headers.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tooltest {

/// A fresh, empty folder under the system temp dir, removed when the object goes away.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name) {
        path_ = std::filesystem::temp_directory_path() /
                ("oak_tooltest_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& p) const { return path_ / p; }

private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteAll(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

inline std::uint32_t BigEndian32(const std::string& b, size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

inline std::uint32_t LittleEndian32(const std::string& b, size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 16) | (std::uint32_t(std::uint8_t(b[at + 3])) << 24);
}

/// Width and height from a PNG's IHDR chunk; false when the bytes are not a PNG.
inline bool PngSize(const std::string& png, int& w, int& h) {
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0)
        return false;
    w = static_cast<int>(BigEndian32(png, 16));
    h = static_cast<int>(BigEndian32(png, 20));
    return true;
}

/// The essentials of a 16-bit PCM WAV written by the synthesiser.
struct WavInfo {
    bool ok = false;
    int rate = 0, channels = 0, bits = 0;
    size_t samples = 0;
    int peak = 0;  // largest absolute sample value
};

inline WavInfo ReadWav(const std::string& b) {
    WavInfo w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0 ||
        b.compare(12, 4, "fmt ") != 0 || b.compare(36, 4, "data") != 0)
        return w;
    w.channels = std::uint8_t(b[22]) | (std::uint8_t(b[23]) << 8);
    w.rate = static_cast<int>(LittleEndian32(b, 24));
    w.bits = std::uint8_t(b[34]) | (std::uint8_t(b[35]) << 8);
    const size_t bytes = LittleEndian32(b, 40);
    if (bytes + 44 != b.size()) return w;
    w.samples = bytes / 2;
    for (size_t i = 0; i < w.samples; ++i) {
        const auto v =
            static_cast<std::int16_t>(std::uint8_t(b[44 + 2 * i]) | (std::uint8_t(b[45 + 2 * i]) << 8));
        w.peak = std::max(w.peak, v < 0 ? -int(v) : int(v));
    }
    w.ok = true;
    return w;
}

}  // namespace tooltest
