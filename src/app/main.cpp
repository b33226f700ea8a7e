/*
 * Runs the game and exits with its result.
 */
#include <string>
#include <vector>

#include "app/GameProgram.h"

int main(int argc, char** argv) {
    // Skips argv[0]; needs argc of at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    return GameProgram::Run(args);
}
