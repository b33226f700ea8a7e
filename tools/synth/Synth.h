#pragma once
// The synthesiser's whole job: recipe files in, one WAV per clip plus clips.json out.
#include <filesystem>
#include <string>
#include <vector>

#include "Recipe.h"
#include "Render.h"

namespace synth {

struct CookResult {
    bool ok = false;
    std::string message;  // "FILE:LINE: what is wrong", or a one-line summary
    int clips = 0;
};

/// Parses every file (clip names must be unique across them), renders each clip to
/// outDir/NAME.wav and writes outDir/clips.json ({"NAME": seconds, ...}, sorted by name).
CookResult CookFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& outDir);

}  // namespace synth
