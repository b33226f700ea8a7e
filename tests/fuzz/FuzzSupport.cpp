/*
 * Gives the fuzz targets a silenced log, a scratch folder for each process and a splitter for
 * inputs with several fields. The log and the folder are set up once, inside static initialisers,
 * so a target can ask for them on each input. WriteScratchFile overwrites a file of the same name.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace fuzz {

void QuietLog() {
    static const bool done = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

const std::string& ScratchDir() {
    // Kept for the whole run (never destroyed), so the clean-up at exit can still name it.
    static const std::string* const dir = [] {
        auto* d = new std::string("/tmp/oak-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(*d);
        std::atexit([] {
            // The error_code overload keeps a failed removal from throwing during exit.
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return d;
    }();
    return *dir;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
    const std::string path = ScratchDir() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

Fields::Fields(std::string_view text, int n) {
    // Needs n from 1 to 8, the size of parts. When lines run out the remaining fields are empty:
    // "a\nb" with n = 4 gives "a", "b", "", "". The fields are views into the caller's text, which
    // must outlive them.
    for (int i = 0; i < n - 1; ++i) {
        const size_t nl = text.find('\n');
        if (nl == std::string_view::npos) {
            parts[i] = text;
            text = {};
            continue;
        }
        parts[i] = text.substr(0, nl);
        text.remove_prefix(nl + 1);
    }
    parts[n - 1] = text;
}

std::string_view Fields::operator[](int i) const {
    return parts[i];
}

}  // namespace fuzz
