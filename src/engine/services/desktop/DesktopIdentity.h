#pragma once
// The desktop's stand-in for a login provider's identity tokens: it signs its own (JWT, ES256)
// with a key pair kept in the setting "login.tokenKeyFile" (default: a file in the data folder,
// made on first use). Beside the key it writes the public half as a JWKS file, which the save
// server's --issuers file names, so a server can check desktop logins.
#include <ctime>
#include <string>

namespace DesktopIdentity {

inline constexpr const char* kIssuer = "oakwarden-desktop";
inline constexpr const char* kAudience = "oakwarden-save-server";
inline constexpr const char* kDefaultKeyFile = "login-token-key.pem";
inline constexpr const char* kJwksSuffix = ".jwks.json";
inline constexpr std::time_t kLifetimeSeconds = 60 * 60;

/// The private key file in use ("login.tokenKeyFile", or the default in the data folder).
std::string KeyFile();

/// A token for `userId`, valid for kLifetimeSeconds from `now`; empty (and one log line) when no
/// key can be read or made. Tokens are never logged.
std::string Sign(const std::string& userId, std::time_t now);

}  // namespace DesktopIdentity
