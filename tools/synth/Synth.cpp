/*
 * Reads and parses every recipe before touching the output directory, so a bad recipe or a name
 * clash leaves earlier output as it was. It then renders and writes the clips one by one,
 * collecting their lengths by name. The old index is compared with those lengths to delete stale
 * WAV files, and only then is it replaced.
 */
#include "Synth.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace synth {
namespace {

bool WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a failure in that last write is reported too.
    out.close();
    return static_cast<bool>(out);
}

// Names listed in an earlier clips.json, so clips that were renamed or removed do not linger.
std::vector<std::string> PreviousClips(const fs::path& index) {
    std::vector<std::string> names;
    std::ifstream in(index);
    for (std::string line; std::getline(in, line);) {
        const size_t a = line.find('"');
        const size_t b = a == std::string::npos ? a : line.find('"', a + 1);
        if (b != std::string::npos) names.push_back(line.substr(a + 1, b - a - 1));
    }
    return names;
}

// to_chars ignores the locale, so the decimal separator is a point, as JSON requires: 0.5 becomes
// 0.5000.
std::string Seconds(double s) {
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, s, std::chars_format::fixed, 4);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

}  // namespace

CookResult CookFiles(const std::vector<fs::path>& files, const fs::path& outDir) {
    CookResult result;
    std::vector<Clip> clips;
    std::vector<fs::path> sorted = files;
    // Makes the clip order, and which of two clashing clips is reported, independent of the
    // argument order.
    std::sort(sorted.begin(), sorted.end());
    for (const fs::path& file : sorted) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            result.message = file.string() + ": cannot read the file";
            return result;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const size_t before = clips.size();
        if (!ParseRecipes(text.str(), file.filename().string(), clips, result.message)) return result;
        for (size_t i = before; i < clips.size(); ++i) {
            // Stops at before, so new clips are compared only with those of earlier files.
            for (size_t j = 0; j < before; ++j) {
                if (clips[j].name == clips[i].name) {
                    result.message = clips[i].file + ":" + std::to_string(clips[i].line) + ": clip \"" +
                                     clips[i].name + "\" is already defined in " + clips[j].file + ":" +
                                     std::to_string(clips[j].line);
                    return result;
                }
            }
        }
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        result.message = "cannot create " + outDir.string() + ": " + ec.message();
        return result;
    }
    std::map<std::string, double> lengths;
    for (const Clip& clip : clips) {
        const std::vector<float> samples = Render(clip);
        if (!WriteBytes(outDir / (clip.name + ".wav"), EncodeWav(samples, clip.rate))) {
            result.message = "cannot write " + (outDir / (clip.name + ".wav")).string();
            return result;
        }
        lengths[clip.name] = static_cast<double>(samples.size()) / clip.rate;
    }
    // Has to run before clips.json is rewritten below, as the old names exist only there.
    for (const std::string& old : PreviousClips(outDir / "clips.json")) {
        // The index may have been edited, so names with separators or dots are ignored; an entry
        // like ../x must not delete a file elsewhere.
        const bool valid = !old.empty() && old.find_first_of("/\\.") == std::string::npos;
        // A failed removal only sets ec and does not fail the run.
        if (valid && !lengths.count(old)) fs::remove(outDir / (old + ".wav"), ec);
    }
    std::string index = "{\n";
    for (auto it = lengths.begin(); it != lengths.end(); ++it) {
        index += "  \"" + it->first + "\": " + Seconds(it->second) +
                 (std::next(it) == lengths.end() ? "\n" : ",\n");
    }
    index += "}\n";
    if (!WriteBytes(outDir / "clips.json", index)) {
        result.message = "cannot write " + (outDir / "clips.json").string();
        return result;
    }
    result.ok = true;
    result.clips = static_cast<int>(clips.size());
    result.message = std::to_string(result.clips) + " clips";
    return result;
}

}  // namespace synth
