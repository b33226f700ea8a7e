// synth: turns .sfx sound recipes into WAV files. The recipe format is described in README.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Synth.h"

// Collects recipe paths and an output directory from the arguments and hands them to CookFiles.
// Options and files may come in any order, and the last --out wins; an --out with nothing after it
// is rejected as incomplete. Exit status is 2 for wrong usage, 1 when cooking fails and 0 on
// success, with errors going to stderr.
int main(int argc, char** argv) {
    std::filesystem::path outDir;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "synth: unknown or incomplete option %s\n", arg.c_str());
            std::fprintf(stderr, "usage: synth --out DIR RECIPE.sfx...\n");
            return 2;
        } else {
            files.emplace_back(arg);
        }
    }
    if (outDir.empty() || files.empty()) {
        std::fprintf(stderr, "usage: synth --out DIR RECIPE.sfx...\n");
        return 2;
    }
    const synth::CookResult r = synth::CookFiles(files, outDir);
    if (!r.ok) {
        std::fprintf(stderr, "synth: %s\n", r.message.c_str());
        return 1;
    }
    std::printf("synth: %s\n", r.message.c_str());
    return 0;
}
