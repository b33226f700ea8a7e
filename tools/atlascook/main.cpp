// atlascook: cooks the SVG sprites into atlas pages and their index. See AtlasCook.h.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AtlasCook.h"

namespace {
void Usage() {
    std::fprintf(stderr,
                 "usage: atlascook --out DIR [--page-size N] [--padding N] [--exact-pages] INPUT...\n"
                 "       atlascook --icon SVG --name NAME --sizes N,N,... --out DIR\n"
                 "  INPUT   folders searched recursively for .svg files, or single .svg files\n"
                 "  --icon  render one SVG as square icons DIR/NxN/apps/NAME.png\n");
}

// Accepts only a whole decimal number within lo..hi. The end == s test rejects text with no
// digits, and the *end test rejects trailing characters, so "12px" fails. Values too large for
// long are clamped by strtol and then fail the range check. On failure out keeps its old value.
bool ParseInt(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    atlascook::Options options;
    std::string icon, iconName;
    std::vector<int> iconSizes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last has no value, so it matches none of the branches that need one and
        // ends in the error branch for options below.
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.outDir = argv[++i];
        } else if (arg == "--page-size" && hasValue) {
            if (!ParseInt(argv[++i], 256, 8192, options.maxPageSize)) {
                std::fprintf(stderr, "atlascook: --page-size must be a number from 256 to 8192\n");
                return 2;
            }
        } else if (arg == "--padding" && hasValue) {
            if (!ParseInt(argv[++i], 1, 16, options.padding)) {
                std::fprintf(stderr, "atlascook: --padding must be a number from 1 to 16\n");
                return 2;
            }
        } else if (arg == "--icon" && hasValue) {
            icon = argv[++i];
        } else if (arg == "--name" && hasValue) {
            iconName = argv[++i];
        } else if (arg == "--sizes" && hasValue) {
            std::string list = argv[++i];
            // The <= lets an empty last piece reach ParseInt, which rejects it, so "48," and an
            // empty list are errors. For "48,64" start goes 0, 3, 6 and the loop ends, as 6 is
            // past the length 5.
            for (size_t start = 0; start <= list.size();) {
                // With no comma left, find gives npos, and min turns that into the end of the
                // list.
                const size_t comma = std::min(list.find(',', start), list.size());
                int size = 0;
                if (!ParseInt(list.substr(start, comma - start).c_str(), 16, 1024, size)) {
                    std::fprintf(stderr, "atlascook: --sizes takes sizes from 16 to 1024, like 48,64,128\n");
                    return 2;
                }
                iconSizes.push_back(size);
                start = comma + 1;
            }
        } else if (arg == "--exact-pages") {
            options.powerOfTwoPages = false;
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "atlascook: unknown or incomplete option %s\n", arg.c_str());
            Usage();
            return 2;
        } else {
            options.inputs.emplace_back(arg);
        }
    }
    // Icon mode takes no INPUT and never reaches Cook, so the page options have no effect here.
    // Exit codes in both modes are 2 for bad usage and 1 for a failed render or cook.
    if (!icon.empty()) {
        if (options.outDir.empty() || iconName.empty() || iconSizes.empty() || !options.inputs.empty()) {
            Usage();
            return 2;
        }
        std::string error;
        if (!atlascook::RenderIcon(icon, iconSizes, options.outDir, iconName, error)) {
            std::fprintf(stderr, "atlascook: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (options.outDir.empty() || options.inputs.empty()) {
        Usage();
        return 2;
    }
    // The message serves both outcomes: the reason on stderr, or the summary on stdout.
    const atlascook::Result r = atlascook::Cook(options);
    if (!r.ok) {
        std::fprintf(stderr, "atlascook: %s\n", r.message.c_str());
        return 1;
    }
    std::printf("atlascook: %s\n", r.message.c_str());
    return 0;
}
