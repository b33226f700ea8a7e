#pragma once
// One client connection, plain or TLS, read and written against deadlines: a client that sends
// its request slowly runs out of time instead of holding the server. HTTP/1.1 with keep-alive,
// bodies by Content-Length only.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace oak_server {

using Deadline = std::chrono::steady_clock::time_point;

struct HttpRequest {
    std::string method, target, path, query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool keepAlive = true;

    /// The first header of that name (any case), or empty.
    std::string_view Header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    bool close = false;
};

class HttpConnection {
public:
    static constexpr size_t kMaxHeadBytes = 16 * 1024;
    static constexpr size_t kMaxHeaders = 100;
    static constexpr std::chrono::seconds kWriteTimeout{10};

    /// How reading a request ended.
    enum class ReadStatus {
        Ok,
        Closed,     ///< the client left, or the server is stopping, before a request began
        TimedOut,   ///< part of a request came, the rest not in time (408)
        Malformed,  ///< not HTTP we take (400, or `errorStatus`)
    };

    /// Takes `fd` (closed at the end). `ssl` null: plain HTTP. `stopFd` becomes readable when the
    /// server stops, which ends every wait for the client.
    HttpConnection(int fd, SSL_CTX* ssl, int stopFd);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    /// The TLS handshake (nothing for plain HTTP).
    bool Handshake(Deadline deadline);

    /// Reads the request line and headers. On Malformed, `errorStatus` and `error` say why.
    ReadStatus ReadHead(HttpRequest& request, Deadline deadline);
    /// The body announced by Content-Length, at most `maxBytes` (the caller checks the length first).
    ReadStatus ReadBody(HttpRequest& request, size_t length, Deadline deadline);
    bool Write(const HttpResponse& response);
    /// "HTTP/1.1 100 Continue", for a client that waits for it before sending its body.
    bool WriteContinue();
    /// Before closing on a refused request whose body was not read: stop sending and let the
    /// client's rest arrive (up to a limit), so it reads the refusal instead of a reset.
    void Linger();
    static constexpr std::chrono::milliseconds kLingerTime{500};
    static constexpr size_t kLingerBytes = 2 * 1024 * 1024;

    int errorStatus = 400;
    std::string error;

private:
    enum class Wait { Ready, TimedOut, Stopped };
    Wait WaitFor(short events, Deadline deadline);
    /// >0 bytes read, 0 end of stream, -1 error, -2 timed out, -3 stopped.
    long ReadSome(char* buffer, size_t size, Deadline deadline);
    bool WriteAll(std::string_view data, Deadline deadline);

    int fd_;
    SSL* ssl_ = nullptr;
    int stopFd_;
    std::string buffered_;  // read past the end of the last head or body
};

}  // namespace oak_server
