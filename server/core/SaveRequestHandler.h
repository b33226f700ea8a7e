#pragma once
// The save script's protocol, independent of sockets: one request in, one reply out.
//
//   GET  /Wardkeep/SaveDataUser.php?GetUserData&userID=ID     -> "0" for an unknown user, else the record
//   POST CreateUserData=&userID=ID&DataJson=…&VersionData=…   -> "OK"; 409 if the user already exists
//   POST SetUserData=&userID=ID&DataJson=…&VersionData=…      -> "OK"; adds the user when unknown
//   GET  /check?access_key=K                                 -> the time reply (see TimeService.h)
//
// The first field names the operation. Anything malformed gets a 4xx reply and changes nothing;
// a record must hold key_stage and levelCastle as whole numbers.
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace oak_server {

class SaveStore;
class TokenVerifier;

struct HandlerConfig {
    /// Access key of the time reply at /check; empty: /check is not served (404).
    std::string timeKey;
    /// Checks the identity token of every save request; nullptr accepts any caller (--no-auth).
    const TokenVerifier* verifier = nullptr;
    /// The time tokens are checked against; the system clock when empty.
    std::function<std::time_t()> clock;
};

struct SaveRequest {
    std::string_view method;       ///< "GET", "POST", …
    std::string_view path;         ///< decoded path, without the query
    std::string_view query;        ///< raw text after '?', still encoded
    std::string_view contentType;  ///< Content-Type header value
    std::string_view body;
    std::string_view authorization;  ///< Authorization header value
};

struct SaveReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    // For the request log only. Never holds any part of the record.
    std::string operation = "-";  ///< a known operation name, "unknown" or "-"
    std::string userId;           ///< set only once the id has passed validation
    std::string note;             ///< why the request failed, when it is worth a log mention
};

class SaveRequestHandler {
public:
    static constexpr std::string_view kScriptPath = "/Wardkeep/SaveDataUser.php";
    static constexpr std::string_view kGetUserData = "GetUserData";
    static constexpr std::string_view kCreateUserData = "CreateUserData";
    static constexpr std::string_view kSetUserData = "SetUserData";
    static constexpr std::string_view kUserIdField = "userID";
    static constexpr std::string_view kDataJsonField = "DataJson";
    static constexpr std::string_view kVersionField = "VersionData";
    static constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

    /// Facebook ids (digits) and Google player ids ("g" + digits, "a_" + digits) fit with room to spare.
    static constexpr size_t kMaxUserIdLength = 128;
    static constexpr size_t kMaxDataJsonBytes = 256 * 1024;
    static constexpr size_t kMaxVersionLength = 64;

    /// Reply of Get for a user the server has no record of.
    static constexpr std::string_view kNoDataReply = "0";
    /// Reply of a successful Create or Set.
    static constexpr std::string_view kWrittenReply = "OK";

    explicit SaveRequestHandler(SaveStore& store, HandlerConfig config = {})
        : store_(store), config_(std::move(config)) {}

    /// Safe to call from several threads at once.
    SaveReply Handle(const SaveRequest& request) const;

    /// 1 to kMaxUserIdLength characters out of A–Z a–z 0–9 . _ - :
    static bool IsValidUserId(std::string_view id);
    /// True when `text` is one well-formed JSON object (UTF-8, nothing after it but whitespace).
    static bool IsJsonObject(std::string_view text);

private:
    SaveReply HandleGet(const SaveRequest& request) const;
    SaveReply HandlePost(const SaveRequest& request) const;
    SaveReply HandleTimeCheck(const SaveRequest& request) const;
    /// Empty when the request's token proves it comes from `userId` (or no proof is asked for).
    std::string IdentityProblem(const SaveRequest& request, std::string_view userId) const;

    SaveStore& store_;
    HandlerConfig config_;
};

/// "METHOD PATH OPERATION user=ID STATUS[ (note)]", with anything unprintable in the method or path
/// replaced by '?' and long values cut, so a request cannot forge or flood log lines.
std::string FormatRequestLogLine(std::string_view method, std::string_view path, const SaveReply& reply);

}  // namespace oak_server
