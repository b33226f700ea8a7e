// The save server's requests as they go over the wire.
#include "state/CloudSave.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Settings.h"

namespace {

// A bare HTTP/1.1 peer on loopback, a thread per connection. It answers a GET and keeps the
// connection open; it drops the connection on every POST without answering, as a server or a
// proxy that goes away mid-request would. It counts the POSTs that reach it.
class DroppingServer {
public:
    // Binds port 0 on loopback, so the system picks a free port and getsockname reads it back. The
    // accept thread is started last, when the socket is listening and port_ is set.
    DroppingServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 8);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: only Serve adds to connections_, so its thread is joined before the
    // vector is walked. The listener is closed once no thread can still be using it.
    ~DroppingServer() {
        stop_ = true;
        thread_.join();
        for (auto& t : connections_) t.join();
        close(listener_);
    }
    int port() const { return port_; }
    int posts() const { return posts_; }

private:
    // The short timeout is what lets both loops look at stop_ again about every 20 ms instead of
    // blocking in accept or recv.
    static bool Readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }
    void Serve() {
        while (!stop_) {
            if (!Readable(listener_, 20)) continue;
            const int conn = accept(listener_, nullptr, nullptr);
            if (conn >= 0) connections_.emplace_back([this, conn] { Talk(conn); });
        }
    }
    void Talk(int conn) {
        std::string in;
        char buf[4096];
        // Looks for a complete header block in the buffer before reading more, so two requests
        // that arrive in one recv are both handled.
        while (!stop_) {
            const size_t end = in.find("\r\n\r\n");
            if (end != std::string::npos) {
                const bool post = in.rfind("POST", 0) == 0;
                in.erase(0, end + 4);  // a POST's body is never read: the connection goes
                if (post) {
                    // Counted before the connection closes, so posts() already includes this
                    // request when the client sees the drop.
                    ++posts_;
                    break;
                }
                const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n0";
                // MSG_NOSIGNAL makes a send to a closed peer return an error; without it SIGPIPE
                // could end the whole test process.
                if (send(conn, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) break;
                continue;
            }
            if (!Readable(conn, 20)) continue;
            const ssize_t n = recv(conn, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<size_t>(n));
        }
        close(conn);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> posts_{0};
    std::thread thread_;
    std::vector<std::thread> connections_;
};

// Drives the client from the test thread for up to 2500 rounds of at least 2 ms, so 5 seconds or
// more. Running out of rounds is no failure here: callers must check the request themselves.
void WaitFor(const std::shared_ptr<HttpRequest>& r) {
    for (int i = 0; i < 2500 && !r->done(); ++i) {
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class CloudSaveTest : public testing::Test {
protected:
    // Runs after the test body's locals are gone, so a DroppingServer has already stopped by the
    // time the requests are cancelled.
    void TearDown() override {
        Http::CancelAll();
        Settings::Clear();
    }
};

TEST_F(CloudSaveTest, ACreateThatLosesItsConnectionIsNeverSentAgain) {
    DroppingServer server;
    Settings::SetString("saveServer.baseUrl", "http://127.0.0.1:" + std::to_string(server.port()));
    // The Get leaves a kept-alive connection behind, which a later request would reuse.
    auto get = CloudSave::GetUserData("u1");
    WaitFor(get);
    // Body "0" shows that the Get was answered by this server, so the Create starts with an idle
    // connection to it.
    ASSERT_EQ(get->result().body, "0");
    auto create = CloudSave::CreateUserData("u1", "{}", "1.0");
    WaitFor(create);
    ASSERT_TRUE(create->done());
    EXPECT_TRUE(create->result().isError);
    EXPECT_FALSE(CloudSave::IsAcknowledged(create->result()));
    EXPECT_EQ(server.posts(), 1) << "the Create was sent again after its connection died";
}

// Both the status and the whole body must match: 201 with "OK" fails on the status, and 200 with
// "OK\n" fails on one extra character.
TEST_F(CloudSaveTest, OnlyStatus200WithOKAcknowledges) {
    struct Case {
        long status;
        bool isError;
        const char* body;
        bool acknowledged;
    } cases[] = {{200, false, "OK", true},  {200, false, "OK\n", false},
                 {302, false, "", false},   {200, false, "<html>OK</html>", false},
                 {201, false, "OK", false}, {500, true, "OK", false}};
    for (const Case& c : cases) {
        HttpResult r;
        r.done = true;
        r.status = c.status;
        r.isError = c.isError;
        r.body = c.body;
        EXPECT_EQ(CloudSave::IsAcknowledged(r), c.acknowledged) << c.status << " " << c.body;
    }
}

}  // namespace
