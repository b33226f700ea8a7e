// The front on Boost.Asio, with Boost.Beast's HTTP/1.1 parser: a few I/O threads serve every
// connection without blocking, so an idle or slow client costs a small buffer and never a thread;
// a fixed pool of worker threads checks tokens and does the database work. Each connection's steps
// run on its own strand, one at a time.
#include "core/SaveServer.h"

#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <utility>  // before Asio, whose C++20 parts use std::exchange without it

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#include "core/AddressLimiter.h"
#include "core/CorsPolicy.h"
#include "core/HeadCheck.h"
#include "core/RequestLog.h"
#include "core/SaveStore.h"
#include "core/TimeService.h"
#include "core/TokenVerifier.h"

namespace oak_server {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Headers = std::vector<std::pair<std::string, std::string>>;

// The body sent to the client with a 401 made by Refuse. The verifier's actual reason goes to the
// log note only.
constexpr std::string_view kGenericUnauthorized = "identity token not accepted";

// Takes the oldest entry of this thread's OpenSSL error queue and drops the rest, so a leftover
// entry cannot turn up later as the cause of an unrelated failure.
std::string OpenSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown TLS error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// A passphrase prompt would block a server with no terminal; refuse encrypted keys instead.
int NoPassphrase(char*, int, int, void*) {
    // OpenSSL takes the return value as the passphrase length. With 0, loading an encrypted key
    // fails at once and Bind reports it as a key that could not be loaded.
    return 0;
}

// Folds case for ASCII letters only, independent of the locale, as header names and tokens need:
// "Content-Length" equals "content-length".
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The result points into the caller's text and lives no longer than that text. Input of nothing
// but blanks gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// These methods must declare a length: OnHead refuses them with 411 when Content-Length is absent.
// For other methods a missing length means no body. The comparison is case-sensitive, as HTTP
// methods are.
bool IsBodyMethod(std::string_view method) {
    return method == "POST" || method == "PUT" || method == "PATCH";
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 411: return "Length Required";
        case 413: return "Content Too Large";
        case 415: return "Unsupported Media Type";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// The status is held twice: `status` goes on the wire, `note.status` into the log line and the
// choice between a refusal and a plain entry. Code that builds a reply has to set both.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    Headers headers;
    bool close = false;
    SaveReply note;  // what the log says about it
};

// Header names and values are written as they are, so they must not contain a line break.
// Content-Length comes from the body's size, which is how a kept-alive client finds the end of the
// reply.
std::string Serialize(const Reply& reply) {
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    // HTTP allows no Content-Length on a 204, so a reply with that status must also have an empty
    // body.
    if (reply.status != 204) {
        out += "Content-Type: " + reply.contentType + "\r\n";
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    }
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    out += reply.close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    out += reply.body;
    return out;
}

// A request head as parsed, with the path as sent: it is routed before any percent-decoding.
struct Head {
    std::string method, target, path, query;
    Headers fields;
    bool keepAlive = true;
    std::optional<uint64_t> length;

    // Gives the first field of that name as a view into this Head. A missing field and an empty
    // one look the same here; Count tells them apart and also finds duplicates.
    std::string_view Field(std::string_view name) const {
        for (const auto& [n, v] : fields) {
            if (SameText(n, name)) return v;
        }
        return {};
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& field : fields) n += SameText(field.first, name) ? 1 : 0;
        return n;
    }
};

// Gives the text under which the limiter counts the client. A socket that has already lost its
// peer yields "?", so such connections share one entry. An IPv4 client reaching an IPv6 socket
// shows up as ::ffff:a.b.c.d and is reduced to a.b.c.d, or it would be counted apart from its
// plain form.
std::string PeerAddress(const tcp::socket& socket) {
    boost::system::error_code ec;
    const tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) return "?";
    net::ip::address address = peer.address();
    // One address, however it came.
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
    return address.to_string();
}

}  // namespace

// What the sessions, the I/O threads and the workers share. `runMutex` guards `running` and the
// handshake between Run and Stop; `sessionsMutex` guards `sessions`. The TLS context, limits, CORS
// policy and limiter are set by Bind before Run starts a thread.
struct SaveServer::Impl {
    class Session;

    // Members are initialised in the order of their declaration, so `verifier` and `clock` must
    // stay declared ahead of `handler`, whose initialiser moves `config` away.
    Impl(SaveStore& store, LogLine logLine, HandlerConfig config)
        : store(store),
          verifier(config.verifier),
          clock(config.clock),
          handler(store, std::move(config)),
          log(std::move(logLine)),
          workers(kWorkerThreads) {}

    /// Worker threads for token checks and the database: enough to keep the database busy while
    /// some of them wait on a disk flush or a PostgreSQL round trip.
    static constexpr int kWorkerThreads = 32;
    static constexpr int kMaxIoThreads = 4;

    SaveStore& store;
    const TokenVerifier* verifier;
    std::function<std::time_t()> clock;
    SaveRequestHandler handler;
    RequestLog log;
    HttpLimits limits;
    CorsPolicy cors;
    std::unique_ptr<AddressLimiter> limiter;

    // Declared ahead of the pool, the acceptor and the retry timer so that it is destroyed after
    // them: jobs in the pool post back to it, and the other two are bound to it.
    net::io_context io;
    net::thread_pool workers;
    std::unique_ptr<net::ssl::context> tls;
    std::optional<tcp::acceptor> acceptor;
    std::optional<net::steady_timer> acceptRetry;
    int port = 0;

    std::atomic<uint64_t> bodyBytes{0};  // bodies being read or handled, by their Content-Length

    // Set once by Stop and not cleared again, so a later Run returns at once. It is atomic because
    // the I/O threads read it without taking `runMutex`.
    std::atomic<bool> stopRequested{false};
    std::mutex runMutex;
    std::condition_variable runCv;
    bool running = false;

    std::mutex sessionsMutex;
    std::condition_variable sessionsDone;
    // Plain pointers that own nothing: a session adds itself in its constructor and removes itself
    // in its destructor. Run waits for this set to become empty before it stops the I/O threads.
    std::unordered_set<Session*> sessions;

    std::time_t Now() const { return clock ? clock() : std::time(nullptr); }

    // Claims budget without a lock. When another thread changes the total first, the exchange
    // fails, reloads `held`, and the limit is checked again. With a budget of 100 and 60 held, two
    // requests for 30 race: one brings the total to 90, the other then sees 120 and is refused.
    // The size was already capped in OnHead, and ReleaseBody gives it back.
    bool ReserveBody(uint64_t bytes) {
        uint64_t held = bodyBytes.load();
        do {
            if (held + bytes > limits.bodyBudgetBytes) return false;
        } while (!bodyBytes.compare_exchange_weak(held, held + bytes));
        return true;
    }

    void Accept();
    Reply Answer(const Head& head, const std::string& body);
};

// One client connection. Every member is touched only from the connection's strand, apart from
// the work handed to the worker pool, which gets copies.
class SaveServer::Impl::Session : public std::enable_shared_from_this<Session> {
public:
    // The TLS stream only refers to `socket_`, so the socket must be declared before `tls_` and
    // outlive it. A null `tls_` means the connection speaks plain HTTP.
    Session(SaveServer::Impl& server, tcp::socket socket, std::string address)
        : s_(server), socket_(std::move(socket)), timer_(socket_.get_executor()), address_(std::move(address)) {
        if (s_.tls) tls_ = std::make_unique<net::ssl::stream<tcp::socket&>>(socket_, *s_.tls);
        std::lock_guard lock(s_.sessionsMutex);
        s_.sessions.insert(this);
    }
    // Runs when the last pending handler lets go of the session. Returns the slot that Accept took
    // with `limiter->Open`. Leaving the set comes last, since Run may carry on with the shutdown
    // once it is empty, and the notification is sent under the mutex so that Run cannot get ahead
    // of it.
    ~Session() {
        ReleaseBody();
        s_.limiter->Close(address_);
        std::lock_guard lock(s_.sessionsMutex);
        s_.sessions.erase(this);
        if (s_.sessions.empty()) s_.sessionsDone.notify_all();
    }

    // Kept apart from the constructor because shared_from_this works only once make_shared has
    // finished. The handlers started from here hold the references that keep the session alive.
    void Start() {
        net::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->Begin(); });
    }

    /// On stopping: a connection waiting on its client ends now; one with a request in hand
    /// finishes it (its reply says the connection closes).
    void Stop() {
        // Run calls this from its own thread, so `state_` is looked at only on the strand. Busy
        // and Writing are left alone: Respond marks the reply as closing once a stop is requested,
        // and WaitForHead ends a connection whose reply had already gone out as keep-alive.
        net::dispatch(socket_.get_executor(), [self = shared_from_this()] {
            if (self->state_ == State::Handshake || self->state_ == State::Head ||
                self->state_ == State::Body || self->state_ == State::Lingering)
                self->Close();
        });
    }

private:
    // The usual path is Handshake (with TLS), Head, Body, Busy, Writing, then Head again for a
    // kept-alive connection. A write with a token check passes through Busy before Body as well. A
    // refusal goes straight to Writing, then to Lingering or Closed. Closed is final: cancelled
    // operations still call their handlers, which must check for it before doing anything more.
    enum class State { Handshake, Head, Body, Busy, Writing, Lingering, Closed };

    void Begin() {
        // Catches a connection accepted around the time of the stop, which Run may not have found
        // when it gathered the sessions.
        if (s_.stopRequested) return Close();
        if (!tls_) return WaitForHead();
        state_ = State::Handshake;
        Arm(std::chrono::seconds(s_.limits.headerTimeoutSeconds));
        tls_->async_handshake(net::ssl::stream_base::server,
                              [self = shared_from_this()](boost::system::error_code ec) {
                                  if (self->state_ == State::Closed) return;
                                  if (ec) return self->Close();
                                  self->WaitForHead();
                              });
    }

    // A deadline for the current step; past it the pending read or write is cancelled.
    void Arm(std::chrono::steady_clock::duration time) {
        // Re-arming cancels the earlier wait, but a timer handler that has already been queued
        // still runs without an error. The generation number makes it harmless: a head deadline
        // queued as number 1 does nothing once the body deadline has become number 2. `timedOut_`
        // lets the read handlers tell a cancelled read from a lost connection and answer 408.
        timedOut_ = false;
        timer_.expires_after(time);
        timer_.async_wait([self = shared_from_this(), generation = ++generation_](boost::system::error_code ec) {
            if (ec || generation != self->generation_ || self->state_ == State::Closed) return;
            self->timedOut_ = true;
            boost::system::error_code ignored;
            self->socket_.cancel(ignored);
        });
    }

    // The buffer is not copied, so the string behind `data` must not be resized or freed until the
    // handler runs. At most one read is under way per connection.
    template <class Handler>
    void ReadSome(char* data, size_t size, Handler&& handler) {
        if (tls_) {
            tls_->async_read_some(net::buffer(data, size), std::forward<Handler>(handler));
        } else {
            socket_.async_read_some(net::buffer(data, size), std::forward<Handler>(handler));
        }
    }

    // Takes a reference that must stay valid until the handler runs, which is why the callers pass
    // the members `out_` and `continue_` rather than locals.
    template <class Handler>
    void WriteAll(const std::string& data, Handler&& handler) {
        if (tls_) {
            net::async_write(*tls_, net::buffer(data), std::forward<Handler>(handler));
        } else {
            net::async_write(socket_, net::buffer(data), std::forward<Handler>(handler));
        }
    }

    void WaitForHead() {
        if (s_.stopRequested) return Close();  // its stop came while its reply was going out
        state_ = State::Head;
        check_.Reset();
        head_ = Head{};
        body_.clear();
        bodyUnread_ = false;
        // The deadline counts from the start of the wait, for a kept-alive connection too.
        Arm(std::chrono::seconds(s_.limits.headerTimeoutSeconds));
        // Scans before reading: `in_` is kept between requests and may already hold the next head,
        // sent right behind the previous one. Waiting for the socket first could then stall until
        // the deadline.
        ScanHead();
    }

    // Tells an idle connection from a half-sent head when time runs out: the first is closed
    // without a word, the second gets a 408. Line breaks alone do not count as a request.
    bool RequestBegun() const { return in_.find_first_not_of("\r\n") != std::string::npos; }

    void ScanHead() {
        // Blank lines before a request are allowed.
        size_t blank = 0;
        while (in_.compare(blank, 2, "\r\n") == 0) blank += 2;
        if (blank > 0) {
            in_.erase(0, blank);
            // With bytes removed from the front, positions from an earlier scan no longer match
            // the buffer.
            check_.Reset();
        }
        switch (check_.Scan(in_)) {
            case HeadCheck::Result::BareLineEnd:
                return Refuse(400, "request head with a bare CR or LF");
            case HeadCheck::Result::ControlCharacter:
                return Refuse(400, "control character in the request head");
            case HeadCheck::Result::NeedMore:
                // Stops reading when a head shows no end within the limit. The check after the
                // switch is needed too, because a head can be completed by the very chunk that
                // takes it past the limit.
                if (in_.size() > HttpLimits::kMaxHeadBytes) return Refuse(431, "request head too large");
                return ReadHeadBytes();
            case HeadCheck::Result::Complete:
                break;
        }
        const size_t end = check_.End();
        if (end > HttpLimits::kMaxHeadBytes) return Refuse(431, "request head too large");
        const std::string_view raw(in_.data(), end);
        // A line starting with a space or tab continues the header above it. Such heads are
        // refused here, before Beast's parser could join the lines into one value.
        if (raw.find("\r\n ") != std::string_view::npos || raw.find("\r\n\t") != std::string_view::npos)
            return Refuse(400, "folded header line");
        http::request_parser<http::empty_body> parser;
        parser.header_limit(HttpLimits::kMaxHeadBytes);
        // With a limit here, an oversized Content-Length would surface as a parse error and a 400,
        // ahead of the 413 that OnHead gives.
        parser.body_limit(UINT64_MAX);  // the body is read here, against our own limit
        beast::error_code ec;
        // The parser gets exactly the head and nothing after it. Bytes of the body or of a
        // following request stay in `in_` for the next step.
        parser.put(net::buffer(in_.data(), end), ec);
        if (ec == http::error::header_limit) return Refuse(431, "request head too large");
        if (ec || !parser.is_header_done()) return Refuse(400, "malformed request head: " + ec.message());
        in_.erase(0, end);

        const auto& message = parser.get();
        head_.method = std::string(message.method_string());
        head_.target = std::string(message.target());
        for (const auto& field : message) head_.fields.emplace_back(field.name_string(), field.value());
        head_.keepAlive = message.keep_alive();
        // Left unset when the header is absent, because OnHead treats a missing length (411 for a
        // POST) differently from a length of 0.
        if (const auto length = parser.content_length()) head_.length = *length;
        // Beast gives the version as major times ten plus minor, so 11 is HTTP/1.1. `head_` is
        // filled by now and the log can name the method; the path is only split off in OnHead and
        // appears as "-".
        if (message.version() != 11 && message.version() != 10) return Refuse(400, "malformed request line");
        OnHead();
    }

    // Grows `in_` by a whole chunk, then cuts it to what arrived: with 100 bytes held and 50
    // received it ends at 150. The deadline is not renewed here, so sending a head byte by byte
    // gains no time.
    void ReadHeadBytes() {
        const size_t had = in_.size();
        in_.resize(had + kReadChunk);
        ReadSome(in_.data() + had, kReadChunk,
                 [self = shared_from_this(), had](boost::system::error_code ec, size_t n) {
                     self->in_.resize(had + n);
                     if (self->state_ == State::Closed) return;
                     if (ec) {
                         // A client that had begun a request and ran out of time is told so.
                         if (self->timedOut_ && self->RequestBegun())
                             return self->Refuse(408, "request head too slow");
                         return self->Close();
                     }
                     self->ScanHead();
                 });
    }

    // Decides from the head alone whether the request may go on. The order matters: the framing of
    // the body is settled first, then preflights are answered, then the limiter is asked, and only
    // then is a token checked on a worker and the body read.
    void OnHead() {
        Head& h = head_;
        const size_t q = h.target.find('?');
        h.path = h.target.substr(0, q);
        if (q != std::string::npos) h.query = h.target.substr(q + 1);
        if (h.path.empty() || h.path[0] != '/') return Refuse(400, "malformed request target");

        // Body length is taken from Content-Length alone, so a transfer coding is refused even if
        // a length is given too. A single "chunked" gets 501; a repeated field or a value such as
        // "gzip, chunked" gets 400.
        if (const int te = h.Count("Transfer-Encoding"); te > 0) {
            if (te == 1 && SameText(Trim(h.Field("Transfer-Encoding")), "chunked"))
                return Refuse(501, "chunked bodies are not taken");
            return Refuse(400, "malformed Transfer-Encoding");
        }
        if (!h.length && IsBodyMethod(h.method)) return Refuse(411, "Content-Length is missing");
        if (h.length.value_or(0) > SaveServer::kMaxRequestBodyBytes) return Refuse(413, "request body too large");
        // Answered ahead of the limiter and the token check: a browser sends a preflight on its
        // own, without the Authorization header, and it does not use up one of the client's
        // requests.
        if (s_.cors.IsPreflight(h.method, h.Field("Origin"), h.Field("Access-Control-Request-Method"))) {
            Reply reply;
            reply.status = reply.note.status = 204;
            reply.note.operation = "preflight";
            return Respond(std::move(reply));
        }
        if (!s_.limiter->TakeRequest(address_))
            return Refuse(429, "too many requests", {{"Retry-After", "1"}});

        // A write is only read once its token holds: a refused client never gets to send its body.
        if (s_.verifier && h.method == "POST" && h.path == SaveRequestHandler::kScriptPath) {
            // Busy keeps Stop from closing the connection while the worker holds the request.
            state_ = State::Busy;
            std::string token(TokenVerifier::BearerToken(h.Field("Authorization")));
            net::post(s_.workers, [self = shared_from_this(), token = std::move(token)] {
                // The user id is in the body, which has not been read yet, so the token is checked
                // here without tying it to a user. That match is left to the handler, once the
                // body is in.
                TokenCheck check = self->s_.verifier->VerifyAnyUser(token, self->s_.Now());
                net::post(self->socket_.get_executor(), [self, check = std::move(check)] {
                    if (self->state_ == State::Closed) return;
                    if (!check.ok) return self->Refuse(401, check.reason, {{"WWW-Authenticate", "Bearer"}});
                    self->ReadBodyIfAny();
                });
            });
            return;
        }
        ReadBodyIfAny();
    }

    void ReadBodyIfAny() {
        const uint64_t length = head_.length.value_or(0);
        if (length == 0) return Dispatch();
        // The full declared length is claimed before the body is read, so bodies that are admitted
        // together cannot outgrow the budget halfway through.
        if (!s_.ReserveBody(length))
            return Refuse(503, "too many request bodies in flight", {{"Retry-After", "1"}});
        reserved_ = length;
        state_ = State::Body;
        // Part of the body may have arrived with the head. For a length of 1000 and 1200 bytes in
        // `in_`, 1000 move to `body_` and 200 stay as the start of the next request; with only 300
        // there, 700 are still to be read.
        const size_t buffered = std::min<size_t>(in_.size(), length);
        body_.assign(in_, 0, buffered);
        in_.erase(0, buffered);
        Arm(std::chrono::seconds(s_.limits.bodyTimeoutSeconds));
        // The client is waiting for permission to send. If the whole body has already arrived, the
        // interim reply is left out.
        if (body_.size() < length && SameText(head_.Field("Expect"), "100-continue")) {
            continue_ = "HTTP/1.1 100 Continue\r\n\r\n";
            WriteAll(continue_, [self = shared_from_this()](boost::system::error_code ec, size_t) {
                if (self->state_ == State::Closed) return;
                if (ec) return self->Close();
                self->ReadBody();
            });
            return;
        }
        ReadBody();
    }

    // Asks for no more than what is missing, so bytes of a following request are not pulled into
    // this body. A body of 150000 bytes takes reads of at most 65536, 65536 and 18928 if each one
    // is filled. `body_` grows with what arrives rather than to the declared length at once, and
    // the deadline set in ReadBodyIfAny covers the whole body.
    void ReadBody() {
        const size_t length = head_.length.value_or(0);
        if (body_.size() >= length) return Dispatch();
        const size_t had = body_.size();
        const size_t want = std::min(length - had, kBodyChunk);
        body_.resize(had + want);
        ReadSome(body_.data() + had, want, [self = shared_from_this(), had](boost::system::error_code ec, size_t n) {
            self->body_.resize(had + n);
            if (self->state_ == State::Closed) return;
            if (ec) {
                if (self->timedOut_) return self->Refuse(408, "request body too slow");
                return self->Close();
            }
            self->ReadBody();
        });
    }

    void Dispatch() {
        state_ = State::Busy;
        // Nothing is being read or written now, so the client's deadline ends here; time spent on
        // the database does not count against it.
        timer_.cancel();
        net::post(s_.workers, [self = shared_from_this()] {
            // `head_` and `body_` are read by reference from the worker thread. This relies on no
            // step on the strand changing them while the state is Busy.
            Reply reply = self->s_.Answer(self->head_, self->body_);
            net::post(self->socket_.get_executor(), [self, reply = std::move(reply)]() mutable {
                if (self->state_ != State::Closed) self->Respond(std::move(reply));
            });
        });
    }

    // A refusal whose body, if any, is never read: the connection closes after it.
    void Refuse(int status, std::string why, Headers headers = {}) {
        Reply reply;
        reply.status = reply.note.status = status;
        // Copied before `why` is moved into the body on the next line.
        reply.note.note = why;
        reply.body = status == 401 ? std::string(kGenericUnauthorized) : std::move(why);
        reply.headers = std::move(headers);
        reply.close = true;
        // Must be worked out before Respond sets the state to Writing. It is true for a 413, 401
        // or 503 given with a body still announced; a 408 in the middle of a body closes without
        // lingering.
        bodyUnread_ = state_ != State::Body && head_.length.value_or(0) > 0;
        Respond(std::move(reply));
    }

    void Respond(Reply reply) {
        // Given back before the write, so a client that is slow to take its reply does not hold on
        // to the body budget.
        ReleaseBody();
        if (!head_.keepAlive || s_.stopRequested) reply.close = true;
        // Added to refusals as well: without these headers a browser would hide even the status
        // from the page that asked.
        for (auto& header : s_.cors.Headers(head_.Field("Origin"), reply.note.operation == "preflight"))
            reply.headers.push_back(std::move(header));
        state_ = State::Writing;
        out_ = Serialize(reply);
        close_ = reply.close;
        note_ = std::move(reply.note);
        Arm(kWriteTimeout);
        WriteAll(out_, [self = shared_from_this()](boost::system::error_code ec, size_t) {
            if (self->state_ == State::Closed) return;
            // Comes before WaitForHead, which clears the `head_` that the log line is built from.
            // A reply that could not be written is logged too.
            self->Log();
            self->out_.clear();
            if (ec) return self->Close();
            if (!self->close_) return self->WaitForHead();
            if (self->bodyUnread_) return self->Linger();
            self->Close();
        });
    }

    void Log() {
        // A health check every few seconds from each load balancer would drown the log.
        if (note_.operation == "health" && note_.status == 200) return;
        std::string line = FormatRequestLogLine(head_.method.empty() ? "-" : head_.method,
                                                head_.path.empty() ? "-" : head_.path, note_);
        if (note_.status >= 400) {
            s_.log.Refusal(address_, std::to_string(note_.status) + " " + note_.note, std::move(line));
        } else {
            s_.log.Write(std::move(line));
        }
    }

    // After a refusal whose body was not read: stop sending and drop what the client still sends
    // for a moment, so it reads the refusal instead of a reset.
    void Linger() {
        state_ = State::Lingering;
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        Arm(kLingerTime);
        in_.clear();
        Drain();
    }

    void Drain() {
        in_.resize(kReadChunk);
        // Reads from the socket itself even under TLS: the bytes are thrown away, so there is no
        // need to decrypt them.
        socket_.async_read_some(net::buffer(in_.data(), in_.size()),
                                [self = shared_from_this()](boost::system::error_code ec, size_t n) {
                                    if (self->state_ == State::Closed) return;
                                    self->drained_ += n;
                                    // Lingering ends at whichever comes first: 2 MiB dropped, the
                                    // client closing, or the timer cancelling the read after two
                                    // seconds.
                                    if (ec || self->drained_ >= kLingerBytes) return self->Close();
                                    self->Drain();
                                });
    }

    // Does nothing on a second call. Raising the generation disarms a timer handler that is
    // already queued. Closing the socket ends pending operations with an error; their handlers
    // then find Closed, return, and drop the last references to the session.
    void Close() {
        if (state_ == State::Closed) return;
        state_ = State::Closed;
        ++generation_;
        timer_.cancel();
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        in_.clear();
        in_.shrink_to_fit();
        ReleaseBody();
    }

    // Called from Respond, Close and the destructor. Zeroing `reserved_` ensures that a
    // reservation is subtracted from the shared total only once.
    void ReleaseBody() {
        if (reserved_ == 0) return;
        s_.bodyBytes -= reserved_;
        reserved_ = 0;
    }

    static constexpr size_t kReadChunk = 4096;
    static constexpr size_t kBodyChunk = 64 * 1024;
    static constexpr std::chrono::seconds kWriteTimeout{10};
    // Long enough for a client still pushing a 1 MiB body to finish and read the refusal; a
    // lingering connection holds no more than a read buffer.
    static constexpr std::chrono::milliseconds kLingerTime{2000};
    static constexpr size_t kLingerBytes = 2 * 1024 * 1024;

    SaveServer::Impl& s_;
    tcp::socket socket_;
    std::unique_ptr<net::ssl::stream<tcp::socket&>> tls_;
    net::steady_timer timer_;
    uint64_t generation_ = 0;
    bool timedOut_ = false;
    std::string address_;
    State state_ = State::Head;
    HeadCheck check_;
    std::string in_;  // bytes read and not yet taken: the head, and what came after it
    Head head_;
    std::string body_;
    uint64_t reserved_ = 0;
    bool bodyUnread_ = false;
    size_t drained_ = 0;
    std::string continue_, out_;
    bool close_ = false;
    SaveReply note_;
};

// Keeps one accept pending and starts the next from its handler. Each accepted socket is given a
// strand of its own, which is what serialises the steps of its Session.
void SaveServer::Impl::Accept() {
    acceptor->async_accept(net::make_strand(io), [this](boost::system::error_code ec, tcp::socket socket) {
        if (!acceptor->is_open() || stopRequested) return;
        if (ec) {
            // Out of descriptors or the like: give the others a moment rather than spin.
            acceptRetry->expires_after(std::chrono::milliseconds(10));
            // The wait's error is ignored on purpose: cancelling the timer at shutdown also runs
            // this handler, and the `stopRequested` check is what ends the chain.
            acceptRetry->async_wait([this](boost::system::error_code) {
                if (!stopRequested) Accept();
            });
            return;
        }
        std::string address = PeerAddress(socket);
        // A slot granted here is given back by the Session's destructor, so a Session must be
        // created for each success.
        if (limiter->Open(address)) {
            boost::system::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<Session>(*this, std::move(socket), std::move(address))->Start();
        }  // else over a cap: the socket closes here, before it costs anything
        Accept();
    });
}

// Runs on a worker thread and may block on the database. The health path is answered before the
// save handler sees the request, whatever the method; the database's error text goes to the log,
// while the client gets a fixed sentence.
Reply SaveServer::Impl::Answer(const Head& head, const std::string& body) {
    Reply response;
    SaveReply& note = response.note;
    if (head.path == kHealthPath) {
        std::string error;
        const bool up = store.Ping(error);
        note.operation = "health";
        note.status = up ? 200 : 503;
        if (!up) note.note = "database: " + error;
        response.status = note.status;
        response.body = up ? "ok\n" : "database unavailable\n";
        return response;
    }

    // The fields are views into `head` and `body`, which the session keeps alive until Handle has
    // returned.
    SaveRequest save;
    save.method = head.method;
    save.path = head.path;
    save.query = head.query;
    save.contentType = head.Field("Content-Type");
    save.body = body;
    save.authorization = head.Field("Authorization");
    SaveReply reply = handler.Handle(save);
    response.status = reply.status;
    response.body = std::move(reply.body);
    response.contentType = reply.contentType;
    if (reply.status == 405)
        response.headers.emplace_back("Allow", head.path == TimeService::kPath ? "GET" : "GET, POST");
    // The time path is opened by an access key, not an identity token, so asking for a Bearer
    // token there would mislead the client.
    if (reply.status == 401 && head.path != TimeService::kPath)
        response.headers.emplace_back("WWW-Authenticate", "Bearer");
    if (reply.status == 503) response.headers.emplace_back("Retry-After", "1");
    reply.body.clear();  // the record never goes near the log
    note = std::move(reply);
    return response;
}

SaveServer::SaveServer(SaveStore& store, LogLine log, HandlerConfig config)
    : impl_(std::make_unique<Impl>(store, std::move(log), std::move(config))) {}

// Stop returns only once Run is done with `impl_`, so the members can then be destroyed. If Run
// was never called, it returns at once.
SaveServer::~SaveServer() {
    Stop();
}

// Returns an empty string on success, else the reason. A failure drops the TLS context again and
// leaves `acceptor` unset, so Bind can be tried once more with another configuration.
std::string SaveServer::Bind(const ListenConfig& config) {
    if (impl_->acceptor) return "already bound";
    // True when exactly one of the two is given. With neither, the server speaks plain HTTP.
    if (config.certFile.empty() != config.keyFile.empty()) return "a certificate needs its key and back";

    if (!config.certFile.empty()) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        if (!ctx) return "cannot set up TLS: " + OpenSslError();
        std::string error;
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
        SSL_CTX_set_default_passwd_cb(ctx, NoPassphrase);
        if (SSL_CTX_use_certificate_chain_file(ctx, config.certFile.c_str()) != 1) {
            error = "cannot load certificate " + config.certFile + ": " + OpenSslError();
        } else if (SSL_CTX_use_PrivateKey_file(ctx, config.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            error = "cannot load private key " + config.keyFile +
                    " (it must be PEM without a passphrase): " + OpenSslError();
        } else if (SSL_CTX_check_private_key(ctx) != 1) {
            error = "the private key does not match the certificate";
            // This message does not use OpenSSL's text, so its queue entries are cleared here
            // instead of by OpenSslError.
            ERR_clear_error();
        }
        if (!error.empty()) {
            SSL_CTX_free(ctx);
            return error;
        }
        impl_->tls = std::make_unique<net::ssl::context>(ctx);  // takes it over
    }

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(config.port);
    const std::string where = "cannot listen on " + config.host + ":" + port;
    if (getaddrinfo(config.host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
        impl_->tls.reset();
        return where;
    }
    tcp::endpoint endpoint;
    // Only the first address found is used: a name that resolves to both IPv4 and IPv6 is listened
    // on under whichever getaddrinfo puts first.
    std::memcpy(endpoint.data(), found->ai_addr, found->ai_addrlen);
    endpoint.resize(found->ai_addrlen);
    freeaddrinfo(found);

    tcp::acceptor acceptor(impl_->io);
    boost::system::error_code ec;
    acceptor.open(endpoint.protocol(), ec);
    // SO_REUSEADDR only, never SO_REUSEPORT: a second server on the same port would silently split
    // the players between two databases.
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(1024, ec);
    if (ec) {
        impl_->tls.reset();
        return where;
    }
    // Read back from the socket because a configured port of 0 lets the system pick one; Port()
    // then reports the real number.
    impl_->port = acceptor.local_endpoint(ec).port();
    impl_->acceptor.emplace(std::move(acceptor));
    impl_->acceptRetry.emplace(impl_->io);
    impl_->limits = config.limits;
    impl_->cors = CorsPolicy(config.corsOrigins);
    impl_->limiter = std::make_unique<AddressLimiter>(config.limits);
    return {};
}

int SaveServer::Port() const {
    return impl_->port;
}

// Blocks the calling thread until Stop is called and the shutdown is complete. Returns at once if
// Bind has not succeeded or a stop was already requested.
void SaveServer::Run() {
    Impl& s = *impl_;
    if (!s.acceptor) return;
    {
        std::lock_guard lock(s.runMutex);
        // Checked under the same mutex that Stop uses: either this sees the stop and leaves, or
        // Stop sees `running` and waits for the end of Run.
        if (s.stopRequested) return;
        s.running = true;
    }
    // Keeps io.run() from returning while there is nothing to do, until the shutdown below
    // releases it.
    auto work = net::make_work_guard(s.io);
    net::post(s.io, [&s] { s.Accept(); });
    // A quarter of the hardware threads, kept between 1 and 4: 8 give 2 and 64 give 4. A count of
    // 2, or 0 when it is unknown, divides to 0 and is raised to 1.
    const int ioThreads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 1, Impl::kMaxIoThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < ioThreads; ++i) threads.emplace_back([&s] { s.io.run(); });

    {
        std::unique_lock lock(s.runMutex);
        s.runCv.wait(lock, [&] { return s.stopRequested.load(); });
    }
    // No new connections; those waiting on their client end at once, requests in flight finish.
    net::post(s.io, [&s] {
        boost::system::error_code ignored;
        s.acceptor->close(ignored);
        s.acceptRetry->cancel();
    });
    std::vector<std::shared_ptr<Impl::Session>> open;
    {
        std::lock_guard lock(s.sessionsMutex);
        for (Impl::Session* session : s.sessions) {
            // A session being destroyed right now is skipped (it is ending anyway).
            if (auto alive = session->weak_from_this().lock()) open.push_back(std::move(alive));
        }
    }
    // Outside the lock: the last reference to a session may be one of these, and its end takes it.
    for (auto& session : open) session->Stop();
    // These references keep the sessions alive; if they were still held, the set could not become
    // empty and the wait below would not end.
    open.clear();
    {
        std::unique_lock lock(s.sessionsMutex);
        // The I/O threads and the workers are still running here, which lets requests in hand be
        // answered. Only after that may the I/O context be stopped.
        s.sessionsDone.wait(lock, [&] { return s.sessions.empty(); });
    }
    work.reset();
    s.io.stop();
    for (std::thread& t : threads) t.join();
    // The log's reader may be stalled: it gets a moment, not a hold on the shutdown.
    s.log.Flush(std::chrono::seconds(1));
    // Held until Run returns. Once Stop wakes up, the destructor may free `impl_`, so nothing
    // after this may use it.
    std::lock_guard lock(s.runMutex);
    s.running = false;
    s.runCv.notify_all();
}

// Waits for Run to finish and may be called more than once. It must not be called from an I/O or
// worker thread, because Run in turn waits for those to finish their work. The flag is set under
// the mutex so that Run cannot miss it between testing the flag and going to sleep.
void SaveServer::Stop() {
    std::unique_lock lock(impl_->runMutex);
    impl_->stopRequested = true;
    impl_->runCv.notify_all();
    impl_->runCv.wait(lock, [&] { return !impl_->running; });
}

}  // namespace oak_server
