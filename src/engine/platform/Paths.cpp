/*
 * Resolves the data and asset folders and offers small file helpers that report failure instead of
 * throwing. Each folder is worked out on first use and cached in a global, unless its setter ran
 * earlier. Callers get a reference to that global, so a later setter call changes what they see.
 */
#include "engine/platform/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
std::string gDataDir;
std::string gAssetDir;

// Keeps a lone "/" so the root folder doesn't turn into an empty path; "/data//" becomes "/data".
std::string Trim(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}
}  // namespace

namespace Paths {

const std::string& DataDir() {
    if (gDataDir.empty()) {
        char* pref = SDL_GetPrefPath("Zenmora", "Oakwarden");
        // Goes through the setter so the fallback folder is trimmed and created as well.
        SetDataDir(pref ? pref : "oakwarden-data");
        SDL_free(pref);
    }
    return gDataDir;
}

const std::string& AssetDir() {
    if (gAssetDir.empty()) {
        // A build tree has the package folder next to the binary; an installed game has it at a
        // fixed place relative to its own folder (OAK_PACKAGE_DIR_FROM_BINARY, set by the build).
        char* base = SDL_GetBasePath();
        const fs::path binDir = base ? base : "./";
        SDL_free(base);
        fs::path dir = binDir / "assets";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            // If neither folder exists, the one beside the binary is kept and nothing is reported
            // here.
            const fs::path installed = (binDir / OAK_PACKAGE_DIR_FROM_BINARY).lexically_normal();
            if (fs::is_directory(installed, ec)) dir = installed;
        }
        gAssetDir = Trim(dir.string());
    }
    return gAssetDir;
}

void SetDataDir(const std::string& dir) {
    gDataDir = Trim(dir);
    std::error_code ec;
    fs::create_directories(gDataDir, ec);
    if (ec) Log::Error("cannot create data folder {}: {}", gDataDir, ec.message());
}

void SetAssetDir(const std::string& dir) { gAssetDir = Trim(dir); }

std::string Data(const std::string& name) { return DataDir() + "/" + name; }
std::string Asset(const std::string& name) { return AssetDir() + "/" + name; }

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CopyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    // Copying to a sibling name first means a failed copy leaves an existing target untouched; the
    // rename then swaps it in.
    const std::string tmp = to + ".part";
    fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(tmp, to, ec);
    if (ec) {
        // This overwrites ec, so the result is returned as a plain false.
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace Paths
