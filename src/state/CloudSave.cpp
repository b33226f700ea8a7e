#include "state/CloudSave.h"

#include "engine/platform/Settings.h"

namespace CloudSave {
std::string ScriptUrl() {
    std::string base = Settings::GetString("saveServer.baseUrl", kDefaultBaseUrl);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kScriptPath;
}
}  // namespace CloudSave
