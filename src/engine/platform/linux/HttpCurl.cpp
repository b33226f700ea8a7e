// Http through libcurl's multi interface.
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

// Lets the code below fill in the result of a request the caller already holds.
struct HttpInternals {
    static HttpResult& Result(HttpRequest& r) { return r.result_; }
};

namespace {
// What curl points into while one transfer runs. It lives on the heap and cannot be copied, so the
// addresses given to curl stay valid until Finish erases it.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    // Curl does not copy CURLOPT_POSTFIELDS, so the body is kept here for the whole transfer.
    std::string postBody;
    std::string response;
    size_t maxReplyBytes = HttpOptions::kDefaultMaxReplyBytes;
    bool tooLarge = false;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { curl_slist_free_all(headers); }
};

// Shared by all functions here without a lock, so calls must not overlap between threads.
struct HttpState {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::string caFile;
    // Seconds for a whole transfer, connecting included; read when a transfer starts, so a change
    // leaves running ones alone.
    long timeout = 20;
    int pollWaitMs = 0;
};

HttpState& S() {
    static HttpState s;
    return s;
}

// Collects decoded reply bytes. The response never outgrows the limit, so the subtraction cannot
// wrap: with a limit of 100 and 90 held, 10 more bytes fit and 11 abort.
size_t OnData(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * n;
    if (bytes > t->maxReplyBytes - t->response.size()) {
        // Curl reports the abort as a plain write error; this flag lets Finish name the real
        // cause.
        t->tooLarge = true;
        return 0;  // anything other than `bytes` makes curl abort the transfer
    }
    t->response.append(data, bytes);
    return bytes;
}

CURLM* Multi() {
    if (!S().multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        S().multi = curl_multi_init();
    }
    return S().multi;
}

// Always returns a request. If the transfer cannot start, the request is already done with an
// error, so callers need only one way of handling failure.
std::shared_ptr<HttpRequest> Start(const std::string& url, const std::string* postBody,
                                   const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    // "network": {"online": false}: this machine behaves as a phone without network.
    if (Settings::Has("network.online") && !Settings::Bool("network.online")) {
        auto& r = HttpInternals::Result(*request);
        r.done = r.isError = true;
        r.error = "no network connection";
        return request;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        auto& r = HttpInternals::Result(*request);
        r.done = r.isError = true;
        r.error = "could not create a transfer";
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxReplyBytes = options.maxReplyBytes;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Keeps curl from using signals for timeouts, which would disturb other threads of the
    // process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, S().timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Servers may compress replies; let curl decode whatever it supports.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (!S().caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, S().caFile.c_str());
    // Refuses early when the server announces a longer reply; OnData enforces it either way.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxReplyBytes));
    if (options.freshConnection) {
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }
    for (const std::string& h : options.headers) t->headers = curl_slist_append(t->headers, h.c_str());
    if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    if (postBody) {
        t->postBody = *postBody;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postBody.c_str());
        // With an explicit size curl does not measure the body with strlen, so zero bytes in it
        // survive.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postBody.size()));
    }
    curl_multi_add_handle(Multi(), easy);
    // Must come before Poll: a transfer can end within that first call, and Finish ignores handles
    // it does not find in the map.
    S().transfers[easy] = std::move(t);
    Http::Poll();
    return request;
}

// Turns curl's outcome into the request's result and releases the transfer. Both Poll and
// CancelAll end transfers here.
void Finish(CURL* easy, CURLcode code) {
    auto it = S().transfers.find(easy);
    if (it == S().transfers.end()) return;
    Transfer& t = *it->second;
    HttpResult& r = HttpInternals::Result(*t.request);
    r.done = true;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(t.response);
    // Tested first, since an oversized reply also carries a curl error code that the next branch
    // would report less clearly.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.isError = true;
        r.body.clear();
        r.error = "reply larger than " + std::to_string(t.maxReplyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.isError = true;
        r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    } else if (r.status >= 400) {
        // The body is kept, so the caller can still read what the server said about the error.
        r.isError = true;
        r.error = "HTTP " + std::to_string(r.status);
    }
    // The order matters: the handle leaves the multi handle, then is freed, and only then do the
    // buffers and headers it points to go away with the map entry.
    curl_multi_remove_handle(Multi(), easy);
    curl_easy_cleanup(easy);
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

void SetExtraCaFile(const std::string& path) {
    S().caFile = path;
}
void SetTimeoutSeconds(long seconds) {
    S().timeout = seconds;
}

// With 0, Poll returns without waiting; a larger value lets it sleep until there is network
// activity or the time is up.
void SetPollWaitMs(int ms) {
    S().pollWaitMs = ms;
}

// Drives all transfers, and must be called repeatedly until a request is done. With nothing
// pending it returns before curl is even set up.
void Poll() {
    if (S().transfers.empty()) return;
    if (S().pollWaitMs > 0) curl_multi_poll(Multi(), nullptr, 0, S().pollWaitMs, nullptr);
    int running = 0;
    curl_multi_perform(Multi(), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(), &left))
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
}

// Each Finish erases its entry, so the loop runs until the map is empty. Callers see their
// requests done with an error.
void CancelAll() {
    while (!S().transfers.empty()) Finish(S().transfers.begin()->first, CURLE_ABORTED_BY_CALLBACK);
}

size_t PendingCount() {
    return S().transfers.size();
}

}  // namespace Http
