#pragma once
// The program's version, as --version and --help print it.
#include <string>

namespace Version {
/// "oakwarden 0.1.0 (commit 0123abcdef)", or without the commit when built outside git.
std::string Line(const std::string& program);
}  // namespace Version
