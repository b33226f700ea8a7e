#pragma once
// Where the game reads its package and writes its data. Game code never uses absolute paths
// of its own: it asks here.
#include <string>

namespace Paths {

/// Writable data folder (preferences, the copied game database, settings). Ends without '/'.
const std::string& DataDir();
/// Read-only package folder (cooked atlas, skeletons, audio, game database). Ends without '/'.
const std::string& AssetDir();

/// Set by the program from --data-dir / --assets, or by tests. Creates the data folder if needed.
void SetDataDir(const std::string& dir);
void SetAssetDir(const std::string& dir);

/// `DataDir() + "/" + name`, `AssetDir() + "/" + name`.
std::string Data(const std::string& name);
std::string Asset(const std::string& name);

bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
/// Copies a file; returns false (and leaves no partial target) on failure.
bool CopyFile(const std::string& from, const std::string& to);

}  // namespace Paths
