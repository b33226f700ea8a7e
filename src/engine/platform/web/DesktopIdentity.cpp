// The browser build has no token signer yet (WebCrypto's signing only answers later, and the
// login stand-in asks for a token at once): cloud saves say the login gave no token.
#include "engine/services/desktop/DesktopIdentity.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

namespace DesktopIdentity {

std::string KeyFile() {
    const std::string set = Settings::GetString("login.tokenKeyFile", "");
    return set.empty() ? Paths::Data(kDefaultKeyFile) : set;
}

std::string Sign(const std::string&, std::time_t) {
    static bool told = false;
    if (!told) Log::Warn("login tokens cannot be signed in the browser build yet");
    told = true;
    return {};
}

}  // namespace DesktopIdentity
