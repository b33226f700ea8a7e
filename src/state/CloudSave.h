#pragma once
// The save server's three requests. Every request to it is built here, so what they all carry
// (the reply cap, and anything the server later asks of every request) is set in one place.
// The base address is the setting saveServer.baseUrl; the script path is fixed by the protocol.
#include <memory>
#include <string>

#include "engine/platform/Http.h"

namespace CloudSave {
inline constexpr const char* kScriptPath = "/Wardkeep/SaveDataUser.php";
/// The reply of Get for a user the server does not know.
inline constexpr const char* kNoData = "0";
/// The reply of a Create or Set the server has stored.
inline constexpr const char* kAcknowledged = "OK";

/// The script's full address.
std::string ScriptUrl();

/// Get user data: the reply is kNoData or the user's cloud record.
std::shared_ptr<HttpRequest> GetUserData(const std::string& userId);
/// Create user: sent on a connection of its own, so it can never reach the server twice.
std::shared_ptr<HttpRequest> CreateUserData(const std::string& userId, const std::string& dataJson,
                                            const std::string& version);
/// Set user data: replaces the user's record.
std::shared_ptr<HttpRequest> SetUserData(const std::string& userId, const std::string& dataJson,
                                         const std::string& version);

/// True only for a finished request the server answered with status 200 and the body "OK";
/// a redirect or any other page is not an acknowledgement.
bool IsAcknowledged(const HttpResult& result);
}  // namespace CloudSave
