#pragma once
// One running game per data folder: an advisory lock on DIR/oakwarden.lock, held for the whole
// run and released by the OS when the process ends (a crash included). Two games saving into
// one folder would each overwrite the other's progress.
#include <optional>
#include <string>

namespace DataLock {

inline constexpr const char* kFileName = "oakwarden.lock";

/// Takes the lock on `dir`. nullopt on success (or when the folder cannot hold a lock file, a
/// read-only folder: nothing will be saved there anyway); otherwise the line that says which
/// process holds it.
std::optional<std::string> Acquire(const std::string& dir);
/// Lets the lock go (also done by the OS at exit).
void Release();

}  // namespace DataLock
