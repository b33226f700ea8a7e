#include "core/SaveServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/AddressLimiter.h"
#include "core/CorsPolicy.h"
#include "core/HttpConnection.h"
#include "core/SaveStore.h"
#include "core/TimeService.h"

namespace oak_server {
namespace {

using SteadyClock = std::chrono::steady_clock;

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
    return 0;
}

std::string PeerAddress(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (peer.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    } else if (peer.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&v6)) {
            inet_ntop(AF_INET, &v6.s6_addr[12], text, sizeof text);  // one address, however it came
        } else {
            inet_ntop(AF_INET6, &v6, text, sizeof text);
        }
    }
    return text;
}

bool IsBodyMethod(std::string_view method) {
    return method == "POST" || method == "PUT" || method == "PATCH";
}

}  // namespace

struct SaveServer::Impl {
    Impl(SaveStore& store, LogLine log, HandlerConfig config)
        : store(store), handler(store, std::move(config)), log(std::move(log)) {
        logThread = std::thread([this] { LogLoop(); });
    }
    ~Impl() {
        {
            std::lock_guard lock(logMutex);
            logStopping = true;
        }
        logQueued.notify_all();
        logThread.join();
        if (listenFd >= 0) close(listenFd);
        if (stopPipe[0] >= 0) close(stopPipe[0]);
        if (stopPipe[1] >= 0) close(stopPipe[1]);
        if (tls) SSL_CTX_free(tls);
    }

    SaveStore& store;
    SaveRequestHandler handler;
    LogLine log;
    // Lines are written by a thread of their own, so a request thread never waits for the disk
    // (or for another thread's write) between its reply and its connection's next request.
    static constexpr size_t kMaxQueuedLogLines = 65536;
    std::mutex logMutex;
    std::condition_variable logQueued, logRoom, logIdle;
    std::deque<std::string> logQueue;
    bool logWriting = false;
    bool logStopping = false;
    std::thread logThread;
    HttpLimits limits;
    CorsPolicy cors;
    std::unique_ptr<AddressLimiter> limiter;
    SSL_CTX* tls = nullptr;
    int listenFd = -1;
    int port = 0;
    int stopPipe[2] = {-1, -1};

    std::atomic<bool> stopRequested{false};
    std::mutex runMutex;
    std::condition_variable runCv;
    bool running = false;
    std::mutex connectionsMutex;
    std::condition_variable connectionsDone;
    int connections = 0;

    void WriteLog(std::string_view line) {
        if (!log) return;
        std::unique_lock lock(logMutex);
        logRoom.wait(lock, [&] { return logQueue.size() < kMaxQueuedLogLines; });
        logQueue.emplace_back(line);
        logQueued.notify_one();
    }

    void LogLoop() {
        std::unique_lock lock(logMutex);
        for (;;) {
            logQueued.wait(lock, [&] { return logStopping || !logQueue.empty(); });
            if (logQueue.empty()) return;
            std::deque<std::string> lines;
            lines.swap(logQueue);
            logWriting = true;
            logRoom.notify_all();
            lock.unlock();
            for (const std::string& line : lines) log(line);
            lock.lock();
            logWriting = false;
            logIdle.notify_all();
        }
    }

    // Returns once every line queued so far is written.
    void FlushLog() {
        std::unique_lock lock(logMutex);
        logIdle.wait(lock, [&] { return logQueue.empty() && !logWriting; });
    }

    void LogReply(const HttpRequest& request, const SaveReply& reply) {
        WriteLog(FormatRequestLogLine(request.method, request.path, reply));
    }

    // Answers one request. Sets `close` when the connection cannot be reused.
    HttpResponse Answer(HttpConnection& conn, HttpRequest& request, const std::string& address,
                        SaveReply& note) {
        HttpResponse response;
        auto refuse = [&](int status, std::string why) {
            note.status = status;
            note.note = why;
            response.status = status;
            response.body = std::move(why);
            response.close = true;
            return response;
        };
        if (cors.IsPreflight(request.method, request.Header("Origin"),
                             request.Header("Access-Control-Request-Method"))) {
            note.operation = "preflight";
            note.status = response.status = 204;
            return response;
        }
        if (!request.Header("Transfer-Encoding").empty()) return refuse(501, "chunked bodies are not taken");
        size_t length = 0;
        const std::string_view lengthText = request.Header("Content-Length");
        if (!lengthText.empty()) {
            const auto [end, ec] =
                std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
            if (ec != std::errc() || end != lengthText.data() + lengthText.size())
                return refuse(400, "malformed Content-Length");
        } else if (IsBodyMethod(request.method)) {
            return refuse(411, "Content-Length is missing");
        }
        if (length > kMaxRequestBodyBytes) return refuse(413, "request body too large");
        if (!limiter->TakeRequest(address)) {
            refuse(429, "too many requests");
            response.headers.emplace_back("Retry-After", "1");
            return response;
        }
        if (length > 0) {
            if (SameExpect(request.Header("Expect")) && !conn.WriteContinue())
                return refuse(400, "client left");
            const auto status = conn.ReadBody(
                request, length, SteadyClock::now() + std::chrono::seconds(limits.bodyTimeoutSeconds));
            if (status == HttpConnection::ReadStatus::TimedOut) return refuse(408, "request body too slow");
            if (status != HttpConnection::ReadStatus::Ok) return refuse(400, "request body cut short");
        }

        if (request.path == kHealthPath) {
            std::string error;
            const bool up = store.Ping(error);
            note.operation = "health";
            note.status = up ? 200 : 503;
            if (!up) note.note = "database: " + error;
            response.status = note.status;
            response.body = up ? "ok\n" : "database unavailable\n";
            return response;
        }

        SaveRequest save;
        save.method = request.method;
        save.path = request.path;
        save.query = request.query;
        save.contentType = request.Header("Content-Type");
        save.body = request.body;
        save.authorization = request.Header("Authorization");
        SaveReply reply = handler.Handle(save);
        response.status = reply.status;
        response.body = std::move(reply.body);
        response.contentType = reply.contentType;
        if (reply.status == 405)
            response.headers.emplace_back("Allow", request.path == TimeService::kPath ? "GET" : "GET, POST");
        if (reply.status == 401 && request.path != TimeService::kPath)
            response.headers.emplace_back("WWW-Authenticate", "Bearer");
        reply.body.clear();  // the record never goes near the log
        note = std::move(reply);
        return response;
    }

    static bool SameExpect(std::string_view value) {
        constexpr std::string_view kContinue = "100-continue";
        if (value.size() != kContinue.size()) return false;
        for (size_t i = 0; i < value.size(); ++i) {
            if ((value[i] | 0x20) != kContinue[i]) return false;
        }
        return true;
    }

    void Serve(int fd, std::string address) {
        {
            HttpConnection conn(fd, tls, stopPipe[0]);
            const auto headerTime = std::chrono::seconds(limits.headerTimeoutSeconds);
            if (conn.Handshake(SteadyClock::now() + headerTime)) {
                for (;;) {
                    HttpRequest request;
                    const auto status = conn.ReadHead(request, SteadyClock::now() + headerTime);
                    if (status == HttpConnection::ReadStatus::Closed) break;
                    SaveReply note;
                    HttpResponse response;
                    if (status == HttpConnection::ReadStatus::TimedOut) {
                        response.status = note.status = 408;
                        response.body = note.note = "request head too slow";
                        response.close = true;
                    } else if (status == HttpConnection::ReadStatus::Malformed) {
                        response.status = note.status = conn.errorStatus;
                        response.body = note.note = conn.error;
                        response.close = true;
                    } else {
                        response = Answer(conn, request, address, note);
                    }
                    if (!request.keepAlive || stopRequested) response.close = true;
                    for (auto& header : cors.Headers(request.Header("Origin"), note.operation == "preflight"))
                        response.headers.push_back(std::move(header));
                    const bool sent = conn.Write(response);
                    // A health check every few seconds from each load balancer would drown the log.
                    if (!(note.operation == "health" && note.status == 200)) LogReply(request, note);
                    if (sent && response.close && status == HttpConnection::ReadStatus::Ok &&
                        request.body.empty() && !request.Header("Content-Length").empty())
                        conn.Linger();
                    if (!sent || response.close) break;
                }
            }
        }
        limiter->Close(address);
        std::lock_guard lock(connectionsMutex);
        if (--connections == 0) connectionsDone.notify_all();
    }

    void Accept() {
        sockaddr_storage peer{};
        socklen_t size = sizeof peer;
        const int fd =
            accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors or the like: give the others a moment rather than spin.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) usleep(10 * 1000);
            return;
        }
        std::string address = PeerAddress(peer);
        if (!limiter->Open(address)) {
            close(fd);  // over a cap: dropped before it costs a thread
            return;
        }
        int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        {
            std::lock_guard lock(connectionsMutex);
            ++connections;
        }
        try {
            std::thread([this, fd, address = std::move(address)]() mutable {
                Serve(fd, std::move(address));
            }).detach();
        } catch (const std::system_error&) {
            close(fd);
            limiter->Close(address);
            std::lock_guard lock(connectionsMutex);
            --connections;
        }
    }
};

SaveServer::SaveServer(SaveStore& store, LogLine log, HandlerConfig config)
    : impl_(std::make_unique<Impl>(store, std::move(log), std::move(config))) {}

SaveServer::~SaveServer() {
    Stop();
}

std::string SaveServer::Bind(const ListenConfig& config) {
    if (impl_->listenFd >= 0) return "already bound";
    if (config.certFile.empty() != config.keyFile.empty()) return "a certificate needs its key and back";

    if (!config.certFile.empty()) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        if (!ctx) return "cannot set up TLS: " + OpenSslError();
        std::string error;
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
        SSL_CTX_set_default_passwd_cb(ctx, NoPassphrase);
        SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        if (SSL_CTX_use_certificate_chain_file(ctx, config.certFile.c_str()) != 1) {
            error = "cannot load certificate " + config.certFile + ": " + OpenSslError();
        } else if (SSL_CTX_use_PrivateKey_file(ctx, config.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            error = "cannot load private key " + config.keyFile +
                    " (it must be PEM without a passphrase): " + OpenSslError();
        } else if (SSL_CTX_check_private_key(ctx) != 1) {
            error = "the private key does not match the certificate";
            ERR_clear_error();
        }
        if (!error.empty()) {
            SSL_CTX_free(ctx);
            return error;
        }
        impl_->tls = ctx;
    }

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(config.port);
    const std::string where = "cannot listen on " + config.host + ":" + port;
    if (getaddrinfo(config.host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return where;
    int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // SO_REUSEADDR only, never SO_REUSEPORT: a second server on the same port would silently split
    // the players between two databases.
    int yes = 1;
    if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool bound = fd >= 0 && bind(fd, found->ai_addr, found->ai_addrlen) == 0 && listen(fd, 1024) == 0;
    freeaddrinfo(found);
    if (!bound) {
        if (fd >= 0) close(fd);
        SSL_CTX_free(impl_->tls);
        impl_->tls = nullptr;
        return where;
    }
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
    impl_->port = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(local).sin6_port
                                                    : reinterpret_cast<sockaddr_in&>(local).sin_port);
    if (pipe2(impl_->stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(fd);
        return "cannot make the stop pipe";
    }
    impl_->listenFd = fd;
    impl_->limits = config.limits;
    impl_->cors = CorsPolicy(config.corsOrigins);
    impl_->limiter = std::make_unique<AddressLimiter>(config.limits);
    return {};
}

int SaveServer::Port() const {
    return impl_->port;
}

void SaveServer::Run() {
    if (impl_->listenFd < 0) return;
    {
        std::lock_guard lock(impl_->runMutex);
        if (impl_->stopRequested) return;
        impl_->running = true;
    }
    // A client that hangs up mid-reply must not end the process (TLS writes go through write()).
    signal(SIGPIPE, SIG_IGN);
    while (!impl_->stopRequested) {
        pollfd fds[2] = {{impl_->listenFd, POLLIN, 0}, {impl_->stopPipe[0], POLLIN, 0}};
        if (poll(fds, 2, 1000) <= 0) continue;
        if (fds[1].revents) break;
        if (fds[0].revents) impl_->Accept();
    }
    // Idle connections end at once (the pipe is readable); requests in flight finish.
    {
        std::unique_lock lock(impl_->connectionsMutex);
        impl_->connectionsDone.wait(lock, [&] { return impl_->connections == 0; });
    }
    impl_->FlushLog();
    std::lock_guard lock(impl_->runMutex);
    impl_->running = false;
    impl_->runCv.notify_all();
}

void SaveServer::Stop() {
    std::unique_lock lock(impl_->runMutex);
    if (!impl_->stopRequested.exchange(true) && impl_->stopPipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(impl_->stopPipe[1], &byte, 1);
    }
    impl_->runCv.wait(lock, [&] { return !impl_->running; });
}

}  // namespace oak_server
