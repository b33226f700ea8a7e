#pragma once
// The program: parses the command line, sets up the platform modules, registers the scenes
// and runs the frame loop. Tests call Run with their own arguments.
#include <string>
#include <vector>

namespace GameProgram {
/// Returns the process exit status: 0 fine, 1 a failed run, 2 a bad command line.
int Run(const std::vector<std::string>& args);
}  // namespace GameProgram
