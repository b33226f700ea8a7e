/*
 * Turns one HTTP request into a reply: it reads a user's save, creates or replaces it, or tells
 * the time to a caller with the right access key. Handle chooses the handler by path and method;
 * the save handlers check the fields in a fixed order and only then call the store. The first
 * failed check ends the request through Fail, which keeps what the client reads apart from what is
 * logged. The reply gathers operation and user ID along the way, and FormatRequestLogLine builds
 * the log line from them.
 */
#include "core/SaveRequestHandler.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <vector>

#include "core/SaveStore.h"
#include "core/TimeService.h"
#include "core/TokenVerifier.h"
#include "core/UrlForm.h"

namespace oak_server {
namespace {

constexpr std::string_view kJsonContentType = "application/json; charset=utf-8";
constexpr size_t kMaxLoggedLength = 160;

// Takes the reply as filled so far, so an operation or user ID already set still reaches the log
// line.
SaveReply Fail(SaveReply reply, int status, std::string message) {
    reply.status = status;
    // Must run before the 401 text is replaced below, or the log would lose the real reason. A
    // note set by the caller wins: a database error is logged in full while the client reads only
    // "storage error".
    if (reply.note.empty()) reply.note = message;
    // Which check a token failed is for the log; a client trying tokens learns nothing from it.
    if (status == 401 && reply.operation != "check") message = "identity token not accepted";
    reply.body = std::move(message);
    reply.contentType = "text/plain; charset=utf-8";
    return reply;
}

bool IsUserIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == ':';
}

bool IsPrintableAscii(std::string_view text) {
    for (char c : text) {
        // Bytes from 0x80 up fail whether char is signed (negative, so below 0x20) or unsigned
        // (above 0x7e).
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool IsFormContentType(std::string_view header) {
    // Parameters are cut off first: "text/plain ; charset=x" leaves "text/plain " and the trimming
    // then removes the space. Without a semicolon, find gives npos and substr keeps the whole
    // header.
    std::string_view media = header.substr(0, header.find(';'));
    while (!media.empty() && (media.front() == ' ' || media.front() == '\t')) media.remove_prefix(1);
    while (!media.empty() && (media.back() == ' ' || media.back() == '\t')) media.remove_suffix(1);
    return EqualsIgnoreCase(media, SaveRequestHandler::kFormContentType);
}

std::string ForLog(std::string_view text) {
    std::string out;
    // Spaces become '?' too, so a method or path cannot add a field or a line to the log. A text
    // of 200 bytes is logged as its first 160 and "...".
    for (char c : text.substr(0, kMaxLoggedLength)) out.push_back(c > 0x20 && c < 0x7f ? c : '?');
    if (text.size() > kMaxLoggedLength) out += "...";
    return out.empty() ? "-" : out;
}

// The fields of a Create or Set form, each seen at most once.
struct WriteForm {
    std::optional<std::string> userId, dataJson, version;
};

}  // namespace

bool SaveRequestHandler::IsValidUserId(std::string_view id) {
    if (id.empty() || id.size() > kMaxUserIdLength) return false;
    for (char c : id) {
        if (!IsUserIdChar(c)) return false;
    }
    return true;
}

bool SaveRequestHandler::IsJsonObject(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // The brace is tested here because accept() also passes arrays, numbers and other bare values:
    // "[1]" is valid JSON but no save.
    if (first == std::string_view::npos || text[first] != '{') return false;
    // accept() checks the grammar and UTF-8 without building a document.
    return nlohmann::json::accept(text.begin(), text.end());
}

SaveReply SaveRequestHandler::Handle(const SaveRequest& request) const {
    // With no time key configured, the request falls through to the script path test below.
    if (request.path == TimeService::kPath && !config_.timeKey.empty()) {
        if (request.method != "GET") return Fail({}, 405, "only GET is served");
        return HandleTimeCheck(request);
    }
    if (request.path != kScriptPath) return Fail({}, 404, "not found");
    if (request.method == "GET") return HandleGet(request);
    if (request.method == "POST") return HandlePost(request);
    return Fail({}, 405, "only GET and POST are served");
}

SaveReply SaveRequestHandler::HandleGet(const SaveRequest& request) const {
    SaveReply reply;
    const auto fields = ParseUrlEncoded(request.query);
    if (!fields) return Fail(reply, 400, "malformed query");
    // The operation is the name of the first field and its value is not looked at, so the order of
    // fields matters: a query that starts with the user ID is an unknown operation.
    if (fields->empty() || (*fields)[0].name != kGetUserData) {
        reply.operation = "unknown";
        return Fail(reply, 400, "unknown operation");
    }
    reply.operation = kGetUserData;

    std::optional<std::string> userId;
    for (size_t i = 1; i < fields->size(); ++i) {
        const FormField& field = (*fields)[i];
        if (field.name != kUserIdField) return Fail(reply, 400, "unknown field");
        if (userId) return Fail(reply, 400, "duplicate field userID");
        userId = field.value;
    }
    // A field that is present but empty passes this test and is refused by the next as not valid.
    if (!userId) return Fail(reply, 400, "userID is missing");
    if (!IsValidUserId(*userId)) return Fail(reply, 400, "userID is not valid");
    // Set only once the ID is valid, because the log line prints it unfiltered; set before the
    // token check, so a 401 is logged with its user.
    reply.userId = *userId;
    if (std::string problem = IdentityProblem(request, *userId); !problem.empty())
        return Fail(reply, 401, std::move(problem));

    LookupResult found = store_.Get(*userId);
    switch (found.status) {
        case LookupResult::Status::Missing:
            // A user without a save is a normal answer and does not go through Fail.
            reply.body = kNoDataReply;
            return reply;
        case LookupResult::Status::Found:
            reply.body = std::move(found.dataJson);
            reply.contentType = kJsonContentType;
            return reply;
        case LookupResult::Status::Failed:
            break;
    }
    reply.note = "database: " + found.error;
    if (found.unavailable) return Fail(reply, 503, "database unavailable");
    return Fail(reply, 500, "storage error");
}

// Returns why the token is refused, or an empty string when it is accepted or no verifier is
// configured. Callers judge by emptiness alone, so a failed check has to carry a reason.
std::string SaveRequestHandler::IdentityProblem(const SaveRequest& request, std::string_view userId) const {
    if (!config_.verifier) return {};
    const std::time_t now = config_.clock ? config_.clock() : std::time(nullptr);
    const TokenCheck check =
        config_.verifier->Verify(TokenVerifier::BearerToken(request.authorization), userId, now);
    return check.ok ? std::string{} : check.reason;
}

SaveReply SaveRequestHandler::HandleTimeCheck(const SaveRequest& request) const {
    SaveReply reply;
    // Fail compares with this exact word to let the 401 message of a time check through unchanged;
    // change both together.
    reply.operation = "check";
    const auto fields = ParseUrlEncoded(request.query);
    if (!fields) return Fail(reply, 400, "malformed query");
    std::optional<std::string> key;
    for (const FormField& field : *fields) {
        if (field.name != TimeService::kKeyField) continue;  // other parameters of such services are ignored
        // A repeated key is refused even if both values agree. Missing, overlong and wrong keys
        // then share one answer, and the length is tested before the comparison.
        if (key) return Fail(reply, 400, "duplicate field access_key");
        key = field.value;
    }
    // The key itself never reaches the reply or the log.
    if (!key || key->size() > TimeService::kMaxKeyLength || !TimeService::KeyMatches(*key, config_.timeKey))
        return Fail(reply, 401, "invalid access key");
    reply.body = TimeService::ReplyJson(std::time(nullptr));
    reply.contentType = kJsonContentType;
    return reply;
}

SaveReply SaveRequestHandler::HandlePost(const SaveRequest& request) const {
    SaveReply reply;
    if (!request.query.empty()) return Fail(reply, 400, "a form post takes no query");
    if (!IsFormContentType(request.contentType)) return Fail(reply, 415, "expected an URL-encoded form");
    const auto fields = ParseUrlEncoded(request.body);
    if (!fields) return Fail(reply, 400, "malformed form");

    // An empty form has no first field to read, so it is compared as an empty name. The view
    // points into fields, which has to outlive it.
    const std::string_view op = fields->empty() ? std::string_view{} : std::string_view{(*fields)[0].name};
    const bool create = op == kCreateUserData;
    if (!create && op != kSetUserData) {
        reply.operation = "unknown";
        return Fail(reply, 400, "unknown operation");
    }
    reply.operation = op;

    WriteForm form;
    for (size_t i = 1; i < fields->size(); ++i) {
        const FormField& field = (*fields)[i];
        // One pointer serves both refusals below: null means the name is unknown, and a slot
        // already filled means the field came twice.
        std::optional<std::string>* slot = field.name == kUserIdField     ? &form.userId
                                           : field.name == kDataJsonField ? &form.dataJson
                                           : field.name == kVersionField  ? &form.version
                                                                          : nullptr;
        if (!slot) return Fail(reply, 400, "unknown field");
        if (*slot) return Fail(reply, 400, "duplicate field " + field.name);
        *slot = field.value;
    }

    if (!form.userId) return Fail(reply, 400, "userID is missing");
    if (!IsValidUserId(*form.userId)) return Fail(reply, 400, "userID is not valid");
    reply.userId = *form.userId;
    // The token is checked before DataJson is examined, so a refused caller costs no JSON parsing
    // and no database work.
    if (std::string problem = IdentityProblem(request, *form.userId); !problem.empty())
        return Fail(reply, 401, std::move(problem));
    if (!form.dataJson) return Fail(reply, 400, "DataJson is missing");
    // The limit counts the field's value, not the whole form, and is applied before the JSON is
    // parsed.
    if (form.dataJson->size() > kMaxDataJsonBytes) return Fail(reply, 413, "DataJson is too large");
    if (!IsJsonObject(*form.dataJson)) return Fail(reply, 400, "DataJson is not a JSON object");
    // The game always sends both; without them the history could not tell lost progress.
    if (!KeyFigures::Of(*form.dataJson).HasProgress())
        return Fail(reply, 400, "DataJson needs whole numbers key_stage and levelCastle");
    // The version is optional: a missing one is stored as empty text, just like one sent empty.
    const std::string version = form.version.value_or("");
    if (version.size() > kMaxVersionLength || !IsPrintableAscii(version)) {
        return Fail(reply, 400, "VersionData is not valid");
    }

    const WriteResult written = create ? store_.Create(*form.userId, *form.dataJson, version)
                                       : store_.Set(*form.userId, *form.dataJson, version);
    switch (written.status) {
        case WriteResult::Status::Written:
            reply.body = kWrittenReply;
            return reply;
        // In the PostgreSQL store only Create ends here; Set replaces the latest record instead.
        case WriteResult::Status::AlreadyExists:
            return Fail(reply, 409, "user already exists");
        case WriteResult::Status::Failed:
            break;
    }
    reply.note = "database: " + written.error;
    // 503 marks a database that is out of reach or too slow, where a retry may help. The
    // PostgreSQL store does not count a commit whose answer was lost as unavailable, so a 500 can
    // follow a write that did happen.
    if (written.unavailable) return Fail(reply, 503, "database unavailable");
    return Fail(reply, 500, "storage error");
}

// Empty parts show as "-", which keeps the columns in place: a time check with a wrong key ends in
// "check user=- 401 (invalid access key)".
std::string FormatRequestLogLine(std::string_view method, std::string_view path, const SaveReply& reply) {
    std::string line = ForLog(method);
    line += ' ';
    line += ForLog(path);
    line += ' ';
    line += reply.operation;
    line += " user=";
    line += reply.userId.empty() ? "-" : reply.userId;
    line += ' ';
    line += std::to_string(reply.status);
    if (!reply.note.empty()) {
        line += " (";
        line += reply.note;
        line += ')';
    }
    return line;
}

}  // namespace oak_server
