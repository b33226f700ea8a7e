#pragma once
// Running the real program from a test: headless, on the cooked assets, with the test's own
// arguments (a data folder, a play script, a report), and reading back what it wrote.
// Needs OAK_GAME_BINARY and OAK_ASSET_DIR from the test target.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testkit {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// Runs `oakwarden --headless --assets <cooked assets> <args>` with its standard error in `err`;
/// returns the exit status.
inline int RunGame(const std::string& args, const std::filesystem::path& err) {
    const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --assets " + OAK_ASSET_DIR + " " +
                            args + " 2>" + err.string();
    return WEXITSTATUS(std::system(cmd.c_str()));
}

}  // namespace testkit
