#pragma once
// The support commands: list a user's kept versions, and make one of them the latest again.
#include <cstdio>
#include <string>

#include "core/SaveStore.h"

namespace oak_server {

/// Prints the versions of `userId`, oldest first, one line each. Exit status: 0, or 1 when the
/// user has none or the database fails.
int ListVersions(SaveStore& store, const std::string& userId, std::FILE* out, std::FILE* err);
/// Stores a copy of version `number` as the newest. Exit status: 0, or 1.
int RestoreVersion(SaveStore& store, const std::string& userId, int64_t number, std::FILE* out,
                   std::FILE* err);

}  // namespace oak_server
