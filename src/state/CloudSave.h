#pragma once
// Where the save server is. Its base address is the setting saveServer.baseUrl; the script path
// is fixed by the protocol.
#include <string>

namespace CloudSave {
inline constexpr const char* kDefaultBaseUrl = "https://save.zenmora.com";
inline constexpr const char* kScriptPath = "/Wardkeep/SaveDataUser.php";
/// The script's full address.
std::string ScriptUrl();
}  // namespace CloudSave
