// Http through the browser's Fetch API. The page's script runs each request and keeps its
// outcome; Poll collects finished ones once per frame, so results arrive in the frame loop as
// they do with libcurl.
#include <emscripten.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"

// Reaches the private result of a request so it can be filled in place while callers hold the same
// shared pointer.
struct HttpInternals {
    static HttpResult& Result(HttpRequest& r) { return r.result_; }
};

// clang-format off
EM_JS(int, oak_fetch_start, (const char* url, const char* method, const char* headers, const char* body,
                             int maxBytes, int timeoutSeconds), {
    return Module.oakFetch.start(UTF8ToString(url), UTF8ToString(method), UTF8ToString(headers),
                                 body ? UTF8ToString(body) : null, maxBytes, timeoutSeconds);
});
// -1 while running, else the HTTP status (0 when the transfer failed).
EM_JS(int, oak_fetch_status, (int id), { return Module.oakFetch.status(id); });
EM_JS(int, oak_fetch_body_size, (int id), { return Module.oakFetch.bodySize(id); });
EM_JS(void, oak_fetch_copy_body, (int id, char* out), { Module.oakFetch.copyBody(id, out); });
// The size is in UTF-8 bytes and includes the terminator that stringToUTF8 writes, so an empty
// error still gives 1.
EM_JS(int, oak_fetch_error_size, (int id), { return lengthBytesUTF8(Module.oakFetch.error(id)) + 1; });
EM_JS(void, oak_fetch_copy_error, (int id, char* out, int size), {
    stringToUTF8(Module.oakFetch.error(id), out, size);
});
EM_JS(void, oak_fetch_forget, (int id, int abort), { Module.oakFetch.forget(id, abort !== 0); });
// clang-format on

namespace {
struct Pending {
    std::shared_ptr<HttpRequest> request;
    size_t maxReplyBytes = HttpOptions::kDefaultMaxReplyBytes;
};

struct HttpState {
    // Keyed by the id the page's script returned. The shared pointer keeps a running request alive
    // even if its caller has dropped it.
    std::map<int, Pending> transfers;
    long timeout = 20;
};

HttpState& S() {
    static HttpState s;
    return s;
}

// Hands back a request that is already done. It never enters the transfer map, so Poll has nothing
// to do for it and the caller sees the error at once.
std::shared_ptr<HttpRequest> Failed(std::shared_ptr<HttpRequest> request, const std::string& why) {
    auto& r = HttpInternals::Result(*request);
    r.done = r.isError = true;
    r.error = why;
    return request;
}

std::shared_ptr<HttpRequest> Start(const std::string& url, const std::string* postBody,
                                   const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    // A missing setting counts as online; only one that is present and false blocks the request.
    if (Settings::Has("network.online") && !Settings::Bool("network.online"))
        return Failed(request, "no network connection");
    // rfind with position 0 matches at the start of the string only, so this is a case-sensitive
    // prefix test.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return Failed(request, "unsupported address " + url);
    std::string headers;
    // Headers cross to the script as one string, each ended by a newline.
    for (const std::string& h : options.headers) headers += h + "\n";
    if (postBody) headers += "Content-Type: application/x-www-form-urlencoded\n";
    const int id = oak_fetch_start(url.c_str(), postBody ? "POST" : "GET", headers.c_str(),
                                   postBody ? postBody->c_str() : nullptr,
                                   static_cast<int>(options.maxReplyBytes), static_cast<int>(S().timeout));
    // From here the entry stays until Finish or CancelAll removes it.
    S().transfers[id] = Pending{request, options.maxReplyBytes};
    return request;
}

// Moves one ended transfer from the page's script into its request, then drops it on both sides.
// An id that is not in the map is ignored.
void Finish(int id, int status) {
    auto it = S().transfers.find(id);
    if (it == S().transfers.end()) return;
    HttpResult& r = HttpInternals::Result(*it->second.request);
    r.done = true;
    r.status = status;
    std::string error(static_cast<size_t>(oak_fetch_error_size(id)), '\0');
    oak_fetch_copy_error(id, error.data(), static_cast<int>(error.size()));
    // Cuts the buffer at the terminator, so the string's length is that of the message: an empty
    // error arrives as one zero byte and becomes an empty string.
    error.resize(error.find('\0'));
    if (!error.empty()) {
        r.isError = true;
        r.error = error;
    } else {
        // The body is copied before the status is judged, so a 404 gives the caller both the
        // server's reply and the error "HTTP 404".
        r.body.resize(static_cast<size_t>(oak_fetch_body_size(id)));
        if (!r.body.empty()) oak_fetch_copy_body(id, r.body.data());
        if (r.status >= 400) {
            r.isError = true;
            r.error = "HTTP " + std::to_string(r.status);
        }
    }
    // This must follow the copies above, which still ask the script for this id's error and body.
    oak_fetch_forget(id, 0);
    S().transfers.erase(it);
}
}  // namespace

namespace Http {

std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options) {
    return Start(url, nullptr, options);
}

std::shared_ptr<HttpRequest> PostForm(const std::string& url, const HttpForm& fields,
                                      const HttpOptions& options) {
    const std::string body = EncodeForm(fields);
    return Start(url, &body, options);
}

// The browser checks certificates against its own store.
void SetExtraCaFile(const std::string&) {}

void SetTimeoutSeconds(long seconds) {
    // Passed along when a request starts, so transfers already running keep the value they were
    // given.
    S().timeout = seconds;
}

// The page's event loop delivers replies between frames; there is nothing to wait on here.
void SetPollWaitMs(int) {}

void Poll() {
    // Finished ids are gathered first because Finish erases from the map, which would invalidate
    // the iterator of a loop still walking it.
    std::vector<std::pair<int, int>> done;
    for (const auto& [id, p] : S().transfers)
        if (const int status = oak_fetch_status(id); status >= 0) done.emplace_back(id, status);
    for (const auto& [id, status] : done) Finish(id, status);
}

void CancelAll() {
    // Takes the first entry afresh each time round, since the one before has been erased. Holders
    // of a cancelled request see it done, with an error.
    while (!S().transfers.empty()) {
        const int id = S().transfers.begin()->first;
        HttpResult& r = HttpInternals::Result(*S().transfers.begin()->second.request);
        r.done = r.isError = true;
        r.error = "cancelled";
        oak_fetch_forget(id, 1);
        S().transfers.erase(S().transfers.begin());
    }
}

size_t PendingCount() {
    return S().transfers.size();
}

}  // namespace Http
