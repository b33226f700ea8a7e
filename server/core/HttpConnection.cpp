/*
 * Reads HTTP/1.x requests from a non-blocking socket and writes the replies, over plain TCP or
 * TLS. Each call looks blocking to its caller: it tries the socket, and when that has nothing to
 * give it sleeps in WaitFor until the socket is ready, the deadline passes or the stop descriptor
 * fires. A connection runs Handshake first, then ReadHead, ReadBody and Write for each request.
 * Bytes read past a head wait in buffered_, which ReadBody and the next ReadHead take from before
 * touching the socket.
 */
#include "core/HttpConnection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "core/UrlForm.h"

namespace oak_server {
namespace {

// ASCII only, so header names compare the same under any locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Spaces are refused too, so "Host : x" fails as a header, and so does a continuation line that
// starts with a space.
bool IsToken(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c <= 0x20 || c >= 0x7f || c == ':' || c == '(' || c == ')' || c == ',' || c == '"') return false;
    }
    return true;
}

const char* Reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 415:
            return "Unsupported Media Type";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace

// The first match wins. The view points into this request's headers, and an absent header looks
// the same as an empty one.
std::string_view HttpRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : headers) {
        if (SameName(n, name)) return v;
    }
    return {};
}

HttpConnection::HttpConnection(int fd, SSL_CTX* ssl, int stopFd) : fd_(fd), stopFd_(stopFd) {
    if (ssl) {
        ssl_ = SSL_new(ssl);
        if (ssl_) SSL_set_fd(ssl_, fd_);
    }
}

HttpConnection::~HttpConnection() {
    if (ssl_) {
        SSL_shutdown(ssl_);  // one try; the socket is non-blocking and about to close
        SSL_free(ssl_);
    }
    // OpenSSL's error queue belongs to the thread, so an entry left here could make SSL_get_error
    // misjudge the next connection this thread serves.
    ERR_clear_error();
    close(fd_);
}

// Polls in slices of at most a second and works out the time left before each: 2500 ms become
// 1000, 1000 and 500. An interrupted poll just goes round again.
HttpConnection::Wait HttpConnection::WaitFor(short events, Deadline deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Wait::TimedOut;
        pollfd fds[2] = {{fd_, events, 0}, {stopFd_, POLLIN, 0}};
        const int n =
            poll(fds, stopFd_ >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (n < 0 && errno != EINTR) return Wait::TimedOut;
        if (n <= 0) continue;
        // Tested before the socket, so a stop wins when both are ready.
        if (stopFd_ >= 0 && fds[1].revents) return Wait::Stopped;
        // Errors and hang-ups count as ready too; the read or write that follows then reports
        // them.
        if (fds[0].revents) return Wait::Ready;
    }
}

bool HttpConnection::Handshake(Deadline deadline) {
    if (!ssl_) return true;
    for (;;) {
        const int rc = SSL_accept(ssl_);
        if (rc == 1) return true;
        const int why = SSL_get_error(ssl_, rc);
        // TLS may need to read or write at either point of the handshake; any other reason gives 0
        // and ends it.
        const short events = why == SSL_ERROR_WANT_READ ? POLLIN : why == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
        if (events == 0 || WaitFor(events, deadline) != Wait::Ready) {
            ERR_clear_error();
            return false;
        }
    }
}

// Returns the byte count, 0 when the peer closed in order, -1 on an error, -2 at the deadline and
// -3 on a stop. It reads before it waits because OpenSSL may already hold decrypted bytes that
// poll on the socket would not show.
long HttpConnection::ReadSome(char* buffer, size_t size, Deadline deadline) {
    for (;;) {
        short events = POLLIN;
        if (ssl_) {
            const int n = SSL_read(ssl_, buffer, static_cast<int>(size));
            if (n > 0) return n;
            const int why = SSL_get_error(ssl_, n);
            if (why == SSL_ERROR_ZERO_RETURN) return 0;
            if (why == SSL_ERROR_WANT_WRITE) {
                events = POLLOUT;
            } else if (why != SSL_ERROR_WANT_READ) {
                ERR_clear_error();
                return -1;
            }
        } else {
            const ssize_t n = recv(fd_, buffer, size, 0);
            if (n >= 0) return n;
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
        }
        switch (WaitFor(events, deadline)) {
            case Wait::Ready:
                break;
            case Wait::TimedOut:
                return -2;
            case Wait::Stopped:
                return -3;
        }
    }
}

bool HttpConnection::WriteAll(std::string_view data, Deadline deadline) {
    while (!data.empty()) {
        short events = POLLOUT;
        if (ssl_) {
            // SSL_write takes an int length, so long data goes in pieces of at most 1 MiB. After a
            // wait the same pointer and length are passed again, as OpenSSL expects of a retry.
            const int n =
                SSL_write(ssl_, data.data(), static_cast<int>(std::min<size_t>(data.size(), 1 << 20)));
            if (n > 0) {
                data.remove_prefix(static_cast<size_t>(n));
                continue;
            }
            const int why = SSL_get_error(ssl_, n);
            if (why == SSL_ERROR_WANT_READ) {
                events = POLLIN;
            } else if (why != SSL_ERROR_WANT_WRITE) {
                ERR_clear_error();
                return false;
            }
        } else {
            // Without MSG_NOSIGNAL, writing to a peer that has gone would raise SIGPIPE and could
            // end the whole process.
            const ssize_t n = send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n > 0) {
                data.remove_prefix(static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        }
        // A reply still goes out while the server stops: only the deadline ends this wait.
        const int stop = stopFd_;
        stopFd_ = -1;
        const Wait w = WaitFor(events, deadline);
        // Put back before the result is tested, so a failed wait does not leave later reads deaf
        // to a stop.
        stopFd_ = stop;
        if (w != Wait::Ready) return false;
    }
    return true;
}

HttpConnection::ReadStatus HttpConnection::ReadHead(HttpRequest& request, Deadline deadline) {
    // Starts with what the last read left over; with pipelined requests the whole head may already
    // be here.
    std::string head = std::move(buffered_);
    buffered_.clear();
    size_t end;
    char chunk[4096];
    while ((end = head.find("\r\n\r\n")) == std::string::npos) {
        if (head.size() > kMaxHeadBytes) {
            errorStatus = 431;
            error = "request head too large";
            return ReadStatus::Malformed;
        }
        const long n = ReadSome(chunk, sizeof chunk, deadline);
        if (n > 0) {
            head.append(chunk, static_cast<size_t>(n));
            continue;
        }
        // Nothing of a request yet: the client simply left, or stayed idle too long.
        if (head.find_first_not_of("\r\n") == std::string::npos || n == -3) return ReadStatus::Closed;
        if (n == -2) return ReadStatus::TimedOut;
        return ReadStatus::Closed;
    }
    // The test in the loop runs only while the end is missing, so a head completed by the last
    // chunk needs its own.
    if (end + 4 > kMaxHeadBytes) {
        errorStatus = 431;
        error = "request head too large";
        return ReadStatus::Malformed;
    }
    // Kept for ReadBody or the next request; it may hold part of the body.
    buffered_ = head.substr(end + 4);
    head.resize(end);
    // Blank lines before a request are allowed.
    while (head.starts_with("\r\n")) head.erase(0, 2);

    request = {};
    // The default for the refusals below, which set only the text.
    errorStatus = 400;
    const size_t lineEnd = head.find("\r\n");
    const std::string_view line = std::string_view(head).substr(0, lineEnd);
    const size_t sp1 = line.find(' ');
    // A missing first space carries over into sp2, so one test covers both. In "GET /a HTTP/1.1"
    // the spaces are at 3 and 6; a third space would end up in the version and fail there.
    const size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos) {
        error = "malformed request line";
        return ReadStatus::Malformed;
    }
    request.method = line.substr(0, sp1);
    request.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = line.substr(sp2 + 1);
    if (!IsToken(request.method) || request.target.empty() || request.target[0] != '/' ||
        (version != "HTTP/1.1" && version != "HTTP/1.0")) {
        error = "malformed request line";
        return ReadStatus::Malformed;
    }
    // Split before decoding, so an encoded "%3F" stays part of the path. The query is kept
    // encoded.
    const size_t q = request.target.find('?');
    const auto path = PercentDecode(std::string_view(request.target).substr(0, q));
    if (!path) {
        error = "malformed path";
        return ReadStatus::Malformed;
    }
    request.path = *path;
    if (q != std::string::npos) request.query = request.target.substr(q + 1);

    size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (at < head.size()) {
        size_t next = head.find("\r\n", at);
        // The last header has no CRLF, because the head was cut just before its final CRLF CRLF.
        if (next == std::string::npos) next = head.size();
        const std::string_view field = std::string_view(head).substr(at, next - at);
        at = next + 2;
        const size_t colon = field.find(':');
        if (colon == std::string_view::npos || !IsToken(field.substr(0, colon)) ||
            request.headers.size() >= kMaxHeaders) {
            error = "malformed header";
            return ReadStatus::Malformed;
        }
        request.headers.emplace_back(std::string(field.substr(0, colon)),
                                     std::string(Trim(field.substr(colon + 1))));
    }
    // HTTP/1.1 stays open unless told to close; HTTP/1.0 closes unless asked to stay.
    const std::string_view connection = request.Header("Connection");
    request.keepAlive =
        version == "HTTP/1.1" ? !SameName(connection, "close") : SameName(connection, "keep-alive");
    return ReadStatus::Ok;
}

// The caller must bound `length`, as no limit is applied here. With 130 bytes buffered and a
// length of 100, the body takes 100 and 30 stay for the next request.
HttpConnection::ReadStatus HttpConnection::ReadBody(HttpRequest& request, size_t length, Deadline deadline) {
    request.body = buffered_.substr(0, length);
    buffered_.erase(0, request.body.size());
    char chunk[16384];
    while (request.body.size() < length) {
        // Asks for no more than is missing, so bytes of a following request are not swallowed into
        // this body.
        const long n = ReadSome(chunk, std::min(sizeof chunk, length - request.body.size()), deadline);
        if (n > 0) {
            request.body.append(chunk, static_cast<size_t>(n));
        } else {
            return n == -2 ? ReadStatus::TimedOut : ReadStatus::Closed;
        }
    }
    return ReadStatus::Ok;
}

// Ends the sending side, then reads and drops what the client still sends. Closing a socket with
// unread input can make TCP send a reset, which may destroy the reply before the client has read
// it.
void HttpConnection::Linger() {
    if (ssl_) SSL_shutdown(ssl_);  // our close_notify; TLS has no half-close of its own
    shutdown(fd_, SHUT_WR);
    const Deadline deadline = std::chrono::steady_clock::now() + kLingerTime;
    char chunk[16384];
    size_t drained = 0;
    // The byte cap stops a client that sends without pause, since the deadline is looked at only
    // when no data is waiting.
    while (drained < kLingerBytes) {
        // Reads the raw socket even under TLS, as the bytes are thrown away undecrypted.
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            drained += static_cast<size_t>(n);
        } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ||
                   WaitFor(POLLIN, deadline) != Wait::Ready) {
            break;
        }
    }
}

bool HttpConnection::WriteContinue() {
    return WriteAll("HTTP/1.1 100 Continue\r\n\r\n", std::chrono::steady_clock::now() + kWriteTimeout);
}

// Builds the reply as one string and sends it under a fresh write deadline. The close flag only
// sets the header; ending the connection is left to the caller.
bool HttpConnection::Write(const HttpResponse& response) {
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    // A 204 carries no length or type. Other replies state a length even for an empty body, so a
    // client on a kept connection knows where the reply ends.
    if (response.status != 204) {
        out += "Content-Type: " + response.contentType + "\r\n";
        out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    }
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    out += response.close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    out += response.body;
    return WriteAll(out, std::chrono::steady_clock::now() + kWriteTimeout);
}

}  // namespace oak_server
