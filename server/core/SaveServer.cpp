#include "core/SaveServer.h"

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/SaveRequestHandler.h"
#include "core/TimeService.h"

namespace oak_server {
namespace {

// What the route handler learnt about the request, for the log line written once the reply is out.
// httplib runs the handler and then its logger on the same worker thread.
struct RequestNote {
    bool set = false;
    SaveReply reply;
};
thread_local RequestNote tl_note;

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

}  // namespace

struct SaveServer::Impl {
    Impl(SaveStore& store, LogLine log, HandlerConfig config)
        : handler(store, std::move(config)), log(std::move(log)) {}

    SaveRequestHandler handler;
    LogLine log;
    std::mutex logMutex;
    std::unique_ptr<httplib::Server> server;
    int port = 0;

    std::atomic<bool> stopRequested{false};
    std::atomic<bool> runEntered{false};
    std::mutex runMutex;
    std::condition_variable runCv;
    bool runReturned = false;

    void WriteLog(std::string_view line) {
        std::lock_guard lock(logMutex);
        if (log) log(line);
    }

    // Forms are read here rather than by the library, whose compiled-in cap on URL-encoded bodies
    // (8 KiB) is far below a real record; our own limit is the payload limit set in Bind.
    void ServeWithBody(const httplib::Request& req, httplib::Response& res,
                       const httplib::ContentReader& reader) {
        httplib::Request full = req;
        bool tooLarge = false;
        const auto append = [&](const char* data, size_t size) {
            tooLarge = full.body.size() + size > kMaxRequestBodyBytes;
            if (!tooLarge) full.body.append(data, size);
            return !tooLarge;
        };
        const bool read = req.is_multipart_form_data()
                              ? reader([](const httplib::MultipartFormData&) { return true; },
                                       [](const char*, size_t) { return true; })
                              : reader(append);
        if (!read) {
            // The library has already answered 413 past its payload limit; keep what it chose then.
            if (tooLarge || res.status == 413) {
                res.status = 413;
            } else if (res.status < 400) {
                res.status = 400;
            }
            res.set_header("Connection", "close");
            tl_note = {};
            return;
        }
        Serve(full, res);
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        const size_t q = req.target.find('?');
        SaveRequest request;
        request.method = req.method;
        request.path = req.path;
        request.query =
            q == std::string::npos ? std::string_view{} : std::string_view{req.target}.substr(q + 1);
        const std::string contentType = req.get_header_value("Content-Type");
        request.contentType = contentType;
        request.body = req.body;
        const std::string authorization = req.get_header_value("Authorization");
        request.authorization = authorization;

        SaveReply reply = handler.Handle(request);
        res.status = reply.status;
        if (reply.status == 405)
            res.set_header("Allow", req.path == TimeService::kPath ? "GET" : "GET, POST");
        if (reply.status == 401 && req.path != TimeService::kPath)
            res.set_header("WWW-Authenticate", "Bearer");
        res.set_content(reply.body, reply.contentType);
        reply.body.clear();  // the record never goes near the log
        tl_note = {true, std::move(reply)};
    }

    void Log(const httplib::Request& req, const httplib::Response& res) {
        SaveReply reply;
        if (tl_note.set) {
            reply = std::move(tl_note.reply);
            tl_note = {};
        }
        reply.status = res.status;  // what was actually sent, e.g. 413 from the body limit
        WriteLog(FormatRequestLogLine(req.method, req.path, reply));
    }
};

SaveServer::SaveServer(SaveStore& store, LogLine log, HandlerConfig config)
    : impl_(std::make_unique<Impl>(store, std::move(log), std::move(config))) {}

SaveServer::~SaveServer() {
    Stop();
}

std::string SaveServer::Bind(const ListenConfig& config) {
    if (impl_->server) return "already bound";
    if (config.certFile.empty() != config.keyFile.empty()) return "a certificate needs its key and back";

    std::string error;
    if (config.certFile.empty()) {
        impl_->server = std::make_unique<httplib::Server>();
    } else {
        auto setup = [&](SSL_CTX& ctx) {
            SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
            SSL_CTX_set_default_passwd_cb(&ctx, NoPassphrase);
            if (SSL_CTX_use_certificate_chain_file(&ctx, config.certFile.c_str()) != 1) {
                error = "cannot load certificate " + config.certFile + ": " + OpenSslError();
                return false;
            }
            if (SSL_CTX_use_PrivateKey_file(&ctx, config.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
                error = "cannot load private key " + config.keyFile +
                        " (it must be PEM without a passphrase): " + OpenSslError();
                return false;
            }
            if (SSL_CTX_check_private_key(&ctx) != 1) {
                error = "the private key does not match the certificate";
                return false;
            }
            return true;
        };
        impl_->server = std::make_unique<httplib::SSLServer>(setup);
        if (!impl_->server->is_valid()) {
            impl_->server.reset();
            return error.empty() ? "cannot set up TLS: " + OpenSslError() : error;
        }
    }

    httplib::Server& svr = *impl_->server;
    // SO_REUSEADDR only: the library's default also sets SO_REUSEPORT, which would let a second server
    // share the port and silently split the players between two databases.
    svr.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    svr.set_payload_max_length(kMaxRequestBodyBytes);
    svr.set_read_timeout(kSocketTimeoutSeconds);
    svr.set_write_timeout(kSocketTimeoutSeconds);
    Impl* impl = impl_.get();
    auto serve = [impl](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res); };
    // Every path and method reaches the handler, so each gets the same checks and a log line.
    auto serveWithBody = [impl](const httplib::Request& req, httplib::Response& res,
                                const httplib::ContentReader& reader) {
        impl->ServeWithBody(req, res, reader);
    };
    svr.Get(".*", serve);
    svr.Post(".*", serveWithBody).Put(".*", serveWithBody).Patch(".*", serveWithBody);
    svr.Delete(".*", serveWithBody);
    svr.Options(".*", serve);
    svr.set_logger(
        [impl](const httplib::Request& req, const httplib::Response& res) { impl->Log(req, res); });

    const int port = config.port == 0 ? svr.bind_to_any_port(config.host)
                                      : (svr.bind_to_port(config.host, config.port) ? config.port : -1);
    if (port < 0) {
        impl_->server.reset();
        return "cannot listen on " + config.host + ":" + std::to_string(config.port);
    }
    impl_->port = port;
    return {};
}

int SaveServer::Port() const {
    return impl_->port;
}

void SaveServer::Run() {
    if (!impl_->server) return;
    impl_->runEntered = true;
    if (!impl_->stopRequested) impl_->server->listen_after_bind();
    std::lock_guard lock(impl_->runMutex);
    impl_->runReturned = true;
    impl_->runCv.notify_all();
}

void SaveServer::Stop() {
    impl_->stopRequested = true;
    if (!impl_->server || !impl_->runEntered) return;
    // stop() only takes effect once the accept loop is running, so repeat it until Run has returned.
    std::unique_lock lock(impl_->runMutex);
    while (!impl_->runReturned) {
        impl_->server->stop();
        impl_->runCv.wait_for(lock, std::chrono::milliseconds(20));
    }
}

}  // namespace oak_server
