/*
 * Builds the save server's requests around one script address and judges the replies to writes.
 * Reads are GETs and writes are form posts, and each takes its reply cap and login token from
 * Options. The functions return the request to the caller; once it has finished, IsAcknowledged
 * tells whether a write was stored.
 */
#include "state/CloudSave.h"

#include "engine/platform/Settings.h"
#include "engine/services/Services.h"
#include "engine/services/Social.h"

namespace {

constexpr long kHttpOk = 200;

// What every request to the save server carries: the login's proof that it is `userId`'s.
HttpOptions Options(const std::string& userId) {
    HttpOptions o;
    o.maxReplyBytes = static_cast<size_t>(Settings::Int("saveServer.maxReplyBytes"));
    // Facebook's token comes first, and Google is asked only when that is empty. With neither, the
    // request goes out without an Authorization header.
    std::string token = Services::Facebook().IdToken(userId);
    if (token.empty()) token = Services::Google().IdToken(userId);
    if (!token.empty()) o.headers.push_back("Authorization: Bearer " + token);
    return o;
}

HttpForm WriteForm(const char* operation, const std::string& userId, const std::string& dataJson,
                   const std::string& version) {
    // The operation is named by a form key, not by a value, like the bare GetUserData in the GET
    // address.
    return {{operation, ""}, {"userID", userId}, {"DataJson", dataJson}, {"VersionData", version}};
}

}  // namespace

namespace CloudSave {

std::string ScriptUrl() {
    // Trailing slashes are cut because kScriptPath starts with one; otherwise the address would
    // contain a double slash.
    std::string base = Settings::String("saveServer.baseUrl");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kScriptPath;
}

std::shared_ptr<HttpRequest> GetUserData(const std::string& userId) {
    // Encoding keeps a character such as & in the id from ending the parameter early.
    return Http::Get(ScriptUrl() + "?GetUserData&userID=" + Http::UrlEncode(userId), Options(userId));
}

std::shared_ptr<HttpRequest> CreateUserData(const std::string& userId, const std::string& dataJson,
                                            const std::string& version) {
    HttpOptions o = Options(userId);
    o.freshConnection = true;
    return Http::PostForm(ScriptUrl(), WriteForm("CreateUserData", userId, dataJson, version), o);
}

std::shared_ptr<HttpRequest> SetUserData(const std::string& userId, const std::string& dataJson,
                                         const std::string& version) {
    return Http::PostForm(ScriptUrl(), WriteForm("SetUserData", userId, dataJson, version), Options(userId));
}

// The body must match exactly: "OK" followed by a newline is not an acknowledgement.
bool IsAcknowledged(const HttpResult& result) {
    return result.done && !result.isError && result.status == kHttpOk && result.body == kAcknowledged;
}

}  // namespace CloudSave
