// Slow and greedy clients against the real front on a loopback port: they run out of time or
// get 429, and never hold up anyone else.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"
#include "core/SaveServer.h"
#include "core/SaveStore.h"
#include "core/TokenVerifier.h"

using namespace oak_server;
using namespace server_test;
using Clock = std::chrono::steady_clock;

namespace {

// A server on a free loopback port with a chosen set of limits. The certificate and key are left
// empty, so it speaks plain HTTP and RawClient can write requests byte by byte.
class PlainServer {
public:
    explicit PlainServer(const TempDir& dir, HttpLimits limits, std::vector<std::string> corsOrigins = {},
                         HandlerConfig config = {}) {
        std::string error;
        store_ = SaveStore::Open(dir.File("saves.sqlite"), error);
        server_ = std::make_unique<SaveServer>(*store_, nullptr, std::move(config));
        error_ = server_->Bind({"127.0.0.1", 0, "", "", limits, std::move(corsOrigins)});
        // The thread starts only if Bind succeeded; Run blocks it until the destructor calls Stop.
        if (error_.empty()) thread_ = std::thread([this] { server_->Run(); });
    }
    ~PlainServer() {
        server_->Stop();
        // Must come before the members go, since Run still uses the server and its store. After a
        // failed Bind there is no thread to join.
        if (thread_.joinable()) thread_.join();
    }
    const std::string& Error() const { return error_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_->Port()) + path;
    }
    int Port() const { return server_->Port(); }

private:
    std::unique_ptr<SaveStore> store_;
    std::unique_ptr<SaveServer> server_;
    std::thread thread_;
    std::string error_;
};

// A raw TCP connection from `source` (any 127.x address) to the server.
class RawClient {
public:
    RawClient(const char* source, int port) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, source, &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        // connect is tried only if bind worked, so Connected() covers both steps.
        connected_ = bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
                     connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~RawClient() { close(fd_); }
    bool Connected() const { return connected_; }
    // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE would
    // end the whole test process. True means that some bytes were taken, not necessarily all of
    // them.
    bool Send(const std::string& text) { return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) > 0; }
    /// What arrives within `wait` (empty when nothing or the server closed without a word).
    std::string Receive(std::chrono::milliseconds wait) {
        // Collects until the deadline or until the server closes. On a connection that stays open
        // the full wait is spent, which is why many requests here ask for "Connection: close".
        std::string out;
        const auto deadline = Clock::now() + wait;
        while (Clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // Rounded down, the time left can be 0, or negative if the deadline has just passed,
            // and poll takes a negative timeout as "wait forever"; the floor of 1 ms prevents
            // that.
            if (poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 1))) <= 0) break;
            char buffer[1024];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error such as a reset; what arrived
            // before either is still returned.
            if (n <= 0) break;
            out.append(buffer, static_cast<size_t>(n));
        }
        return out;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

TEST(SaveServerLimitsTest, ANormalRequestAnswersQuicklyWhileAHundredSlowClientsHang) {
    TempDir dir;
    HttpLimits limits;
    limits.headerTimeoutSeconds = 3;
    // All hundred slow clients share one address, so the cap is raised above 100; otherwise it
    // could turn them away before they had a chance to hang.
    limits.maxConnectionsPerAddress = 200;
    PlainServer server(dir, limits);
    ASSERT_EQ(server.Error(), "");

    // Each sends a request line and one header, then nothing more, as a slow client would.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 100; ++i) {
        slow.push_back(std::make_unique<RawClient>("127.0.0.2", server.Port()));
        ASSERT_TRUE(slow.back()->Connected()) << i;
        // The text ends after one header, without the blank line that closes a head, so the server
        // has to go on waiting for the rest.
        ASSERT_TRUE(
            slow.back()->Send("GET /Wardkeep/SaveDataUser.php?GetUserData&userID=1 HTTP/1.1\r\nHost: x\r\n"));
    }
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        const HttpResult r = HttpGet(server.Url("/Wardkeep/SaveDataUser.php?GetUserData&userID=42"), "");
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        EXPECT_EQ(r.status, 200) << r.error;
        EXPECT_EQ(r.body, "0");
        // Well under the slow heads' deadline: it never waited behind them (a loaded machine
        // can take a while for a request of its own).
        EXPECT_LT(took.count(), 1500) << "request " << i;
    }
    // The slow ones run out of time on their head and are told so.
    const std::string reply = slow.front()->Receive(std::chrono::milliseconds(6000));
    // rfind with position 0 matches only at the start, so this is a prefix test. The 6 seconds
    // allowed are twice the 3-second head timeout.
    EXPECT_EQ(reply.rfind("HTTP/1.1 408", 0), 0u) << reply;
    // The last client connected shortly after the first, so its own 3 seconds are over or nearly
    // so by now, and one more second is enough.
    EXPECT_EQ(slow.back()->Receive(std::chrono::milliseconds(1000)).rfind("HTTP/1.1 408", 0), 0u);
}

TEST(SaveServerLimitsTest, ConnectionsPerAddressAreCapped) {
    TempDir dir;
    HttpLimits limits;
    limits.maxConnectionsPerAddress = 4;
    PlainServer server(dir, limits);
    ASSERT_EQ(server.Error(), "");
    std::vector<std::unique_ptr<RawClient>> open;
    // These four stay open and send nothing: the connections themselves fill the cap, not
    // requests.
    for (int i = 0; i < 4; ++i) open.push_back(std::make_unique<RawClient>("127.0.0.3", server.Port()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the server count them
    RawClient fifth("127.0.0.3", server.Port());
    // The system completes the TCP connection before the server decides about it, so even a client
    // over the cap connects; the refusal shows only as a close without a reply.
    ASSERT_TRUE(fifth.Connected());
    fifth.Send("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(fifth.Receive(std::chrono::milliseconds(500)), "");  // closed without an answer
    // Another address is not affected, and a freed place can be taken again.
    EXPECT_EQ(HttpGet(server.Url("/healthz"), "").status, 200);
    // Destroys the fourth client, which closes its socket; the pause after it lets the server
    // notice before the next one connects.
    open.pop_back();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RawClient again("127.0.0.3", server.Port());
    again.Send("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(again.Receive(std::chrono::milliseconds(1000)).rfind("HTTP/1.1 200", 0), 0u);
}

TEST(SaveServerLimitsTest, AGreedyAddressGets429AndOthersDoNot) {
    TempDir dir;
    HttpLimits limits;
    // Low enough for a quick loop to use up: the burst of 10 goes first, then 5 requests a second
    // come back.
    limits.requestsPerSecond = 5;  // bursts of 10
    PlainServer server(dir, limits);
    ASSERT_EQ(server.Error(), "");
    int ok = 0, limited = 0;
    const auto start = Clock::now();
    for (int i = 0; i < 30; ++i) {
        const HttpResult r = HttpGet(server.Url("/Wardkeep/SaveDataUser.php?GetUserData&userID=42"), "");
        if (r.status == 200) ++ok;
        if (r.status == 429) ++limited;
    }
    // Measured because the refill depends on it: a loop that took 0.4 s may see 11 + 2 = 13
    // successes, one that took 2 s up to 21.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(ok, 10);
    // The burst, and what trickles back in while the loop runs (slow on a loaded machine).
    EXPECT_LE(ok, 11 + static_cast<int>(5 * seconds));
    // Nothing but 200 and 429 may occur, so a dropped connection or another error fails here.
    EXPECT_EQ(ok + limited, 30);
    // Another address has its own allowance.
    RawClient other("127.0.0.4", server.Port());
    other.Send("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(other.Receive(std::chrono::milliseconds(1000)).rfind("HTTP/1.1 200", 0), 0u);
    // At 5 a second, 1.1 seconds bring back about 5 requests, enough for the one below from the
    // address that was limited.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // refilled
    EXPECT_EQ(HttpGet(server.Url("/healthz"), "").status, 200);
}

TEST(SaveServerLimitsTest, MalformedAndOversizedRequestsAreRefusedWithoutReadingOn) {
    TempDir dir;
    PlainServer server(dir, HttpLimits{});
    ASSERT_EQ(server.Error(), "");
    // `request` holds the raw bytes to send and `status` the text the reply must start with.
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    };
    // Each row is sent as it stands, with no client library to tidy it up. Close neighbours get
    // different answers: chunked alone is understood but not supported, 501, while chunked next to
    // a length is ambiguous, 400. The NUL row gives its length, 36, because a string built from
    // the bare literal would end at the NUL; change the text and that number must change too.
    const std::vector<Case> cases = {
        {"not HTTP", "HELLO\r\n\r\n", "HTTP/1.1 400"},
        {"chunked body", "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 501"},
        {"no length", "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 411"},
        {"huge length", "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n",
         "HTTP/1.1 413"},
        {"huge head", "GET / HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n", "HTTP/1.1 431"},
        // Read differently by two parsers, these would let a request hide inside another behind a
        // balancer: each is refused at once (well inside the 5 s head timeout) and the connection closed.
        {"two different lengths",
         "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 40\r\n\r\n",
         "HTTP/1.1 400"},
        {"two lengths in one header", "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nContent-Length: 5, 40\r\n\r\n",
         "HTTP/1.1 400"},
        {"empty Transfer-Encoding",
         "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nTransfer-Encoding:\r\nContent-Length: 5\r\n\r\nhello",
         "HTTP/1.1 400"},
        {"unknown Transfer-Encoding", "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n",
         "HTTP/1.1 400"},
        {"chunked twice",
         "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 400"},
        {"length and chunked",
         "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 400"},
        {"bare LF head", "GET /healthz HTTP/1.1\nHost: x\n\n", "HTTP/1.1 400"},
        {"one bare LF", "GET /healthz HTTP/1.1\r\nHost: x\nX-Other: y\r\n\r\n", "HTTP/1.1 400"},
        {"bare CR in a value", "GET /healthz HTTP/1.1\r\nHost: x\rX-Other: y\r\n\r\n", "HTTP/1.1 400"},
        {"NUL in a value", std::string("GET /healthz HTTP/1.1\r\nHost: x\0y\r\n\r\n", 36), "HTTP/1.1 400"},
        {"control character in a value", "GET /healthz HTTP/1.1\r\nHost: x\x01y\r\n\r\n", "HTTP/1.1 400"},
        {"DEL in a name", "GET /healthz HTTP/1.1\r\nHo\x7fst: x\r\n\r\n", "HTTP/1.1 400"},
        {"folded header", "GET /healthz HTTP/1.1\r\nHost: x\r\n y\r\n\r\n", "HTTP/1.1 400"},
        {"space before colon", "GET /healthz HTTP/1.1\r\nHost : x\r\n\r\n", "HTTP/1.1 400"},
        {"absolute target", "GET http://x/healthz HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"HTTP/2 line", "GET /healthz HTTP/2.0\r\n\r\n", "HTTP/1.1 400"},
        // Routed as sent: an encoded slash or letter is another path.
        {"encoded slash", "GET /Wardkeep%2FSaveDataUser.php?GetUserData&userID=1 HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
        {"encoded letter", "GET /%68ealthz HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
        {"blank lines first", "\r\n\r\nGET /healthz HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 200"},
        {"health", "GET /healthz HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 200"},
        // Sent whole, without waiting for "100 Continue": still told why, not reset.
        {"huge body sent at once",
         "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nContent-Length: 1100000\r\n\r\n" +
             std::string(1100000, 'a'),
         "HTTP/1.1 413"},
    };
    for (const Case& c : cases) {
        // Every case gets its own connection, since a refusal closes the one it came on.
        RawClient client("127.0.0.1", server.Port());
        client.Send(c.request);
        const std::string reply = client.Receive(std::chrono::milliseconds(1000));
        EXPECT_EQ(reply.rfind(c.status, 0), 0u) << c.what << ": " << reply;
        // The 200 and 404 rows are well-formed requests, after which a connection may be kept. The
        // others must announce the close, because the server does not read on to find where a next
        // request would start.
        if (std::string_view(c.status) != "HTTP/1.1 200" && std::string_view(c.status) != "HTTP/1.1 404")
            EXPECT_NE(reply.find("Connection: close\r\n"), std::string::npos) << c.what;
    }
}

TEST(SaveServerLimitsTest, OnlyListedBrowserOriginsGetCrossOriginAccess) {
    TempDir dir;
    // The second origin has another scheme and a port, so both forms are covered.
    PlainServer server(dir, HttpLimits{}, {"https://play.example.com", "http://localhost:8000"});
    ASSERT_EQ(server.Error(), "");
    // Sends one request on a new connection and returns all that comes back within a second,
    // headers included, so the checks can search the raw text.
    auto ask = [&](const std::string& request) {
        RawClient client("127.0.0.1", server.Port());
        client.Send(request);
        return client.Receive(std::chrono::milliseconds(1000));
    };
    // Ends without the blank line on purpose: each use adds an Origin line, or none, and then
    // closes the head.
    const std::string preflight =
        "OPTIONS /Wardkeep/SaveDataUser.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
        "Access-Control-Request-Method: POST\r\nAccess-Control-Request-Headers: authorization,content-type\r\n";
    const std::string allowed = ask(preflight + "Origin: https://play.example.com\r\n\r\n");
    EXPECT_EQ(allowed.rfind("HTTP/1.1 204", 0), 0u) << allowed;
    EXPECT_NE(allowed.find("Access-Control-Allow-Origin: https://play.example.com\r\n"), std::string::npos);
    EXPECT_NE(allowed.find("Access-Control-Allow-Methods: GET, POST\r\n"), std::string::npos);
    EXPECT_NE(allowed.find("Access-Control-Allow-Headers: Authorization, Content-Type\r\n"), std::string::npos);

    // Another origin, or none: no access headers, and OPTIONS is not a method the script serves.
    for (const std::string origin : {"Origin: https://evil.example.com\r\n", "Origin: null\r\n", ""}) {
        // With the empty entry only the blank line is added, which gives a preflight with no
        // Origin header at all.
        const std::string refused = ask(preflight + origin + "\r\n");
        EXPECT_EQ(refused.rfind("HTTP/1.1 405", 0), 0u) << origin << refused;
        EXPECT_EQ(refused.find("Access-Control-Allow"), std::string::npos) << origin;
    }

    // The request itself carries the origin back, refusals included, so the page can read them.
    const std::string get = "GET /Wardkeep/SaveDataUser.php?GetUserData&userID=42 HTTP/1.1\r\nHost: x\r\n"
                            "Connection: close\r\n";
    const std::string read = ask(get + "Origin: http://localhost:8000\r\n\r\n");
    EXPECT_EQ(read.rfind("HTTP/1.1 200", 0), 0u) << read;
    EXPECT_NE(read.find("Access-Control-Allow-Origin: http://localhost:8000\r\n"), std::string::npos);
    // The list of methods belongs to the preflight answer alone; an ordinary reply carries just
    // the origin.
    EXPECT_EQ(read.find("Access-Control-Allow-Methods"), std::string::npos);
    const std::string notFound = ask("GET /nothing HTTP/1.1\r\nConnection: close\r\nOrigin: http://localhost:8000\r\n\r\n");
    EXPECT_EQ(notFound.rfind("HTTP/1.1 404", 0), 0u) << notFound;
    EXPECT_NE(notFound.find("Access-Control-Allow-Origin: http://localhost:8000\r\n"), std::string::npos);
    // A client that is not a browser sends no Origin; the request is the same as the one above,
    // but the reply must have no access headers.
    const std::string native = ask(get + "\r\n");
    EXPECT_EQ(native.find("Access-Control-Allow"), std::string::npos) << native;
}

// A write with a bad token is refused as soon as its head is in: its body is never waited for
// (nor, with "Expect: 100-continue", invited), and the reply does not say which check failed.
TEST(SaveServerLimitsTest, ARefusedTokensBodyIsNeverRead) {
    TempDir dir;
    TestSigner signer(TestSigner::Kind::Ec, "k1");
    std::vector<TokenVerifier::Key> keys;
    std::string error;
    // The verifier gets only the public keys, parsed from the signer's JWKS, and the test signs
    // its tokens with the matching private key.
    ASSERT_TRUE(TokenVerifier::ParseJwks(signer.Jwks(), keys, error)) << error;
    TokenVerifier verifier({{"https://login.oakwarden.test", {"oakwarden"}, keys}});
    HandlerConfig config;
    // The config holds a pointer, so the verifier must outlive the server; declared earlier in
    // this function, it is destroyed later.
    config.verifier = &verifier;
    PlainServer server(dir, HttpLimits{}, {}, config);
    ASSERT_EQ(server.Error(), "");

    // Properly signed, with the right issuer and audience; only exp is wrong, 1000 seconds after
    // the start of 1970. The refusal can therefore come only from the expiry check.
    const std::string expired = signer.Token(
        R"({"iss":"https://login.oakwarden.test","aud":"oakwarden","sub":"42","exp":1000,"iat":900})");
    for (const std::string expect : {"", "Expect: 100-continue\r\n"}) {
        RawClient client("127.0.0.1", server.Port());
        // Announces 900,000 bytes of body and sends none, so a server that waited for them would
        // give no answer within the second allowed below.
        client.Send("POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nHost: x\r\n"
                    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 900000\r\n"
                    "Authorization: Bearer " + expired + "\r\n" + expect + "\r\n");
        const std::string reply = client.Receive(std::chrono::milliseconds(1000));
        EXPECT_EQ(reply.rfind("HTTP/1.1 401", 0), 0u) << expect << reply;
        EXPECT_EQ(reply.find("100 Continue"), std::string::npos) << reply;
        EXPECT_NE(reply.find("Connection: close\r\n"), std::string::npos);
        // The search starts at the blank line that ends the head, so the text must be the start of
        // the body.
        EXPECT_NE(reply.find("\r\n\r\nidentity token not accepted"), std::string::npos) << reply;
        EXPECT_EQ(reply.find("expired"), std::string::npos) << reply;
    }
    // A good token is asked for its body.
    const std::string good = signer.Token(
        R"({"iss":"https://login.oakwarden.test","aud":"oakwarden","sub":"42","exp":4102444800,"iat":900})");
    // This token differs from the refused one only in exp, which now lies at the start of the year
    // 2100. Its sub is 42, the same as the userID in the form below.
    RawClient client("127.0.0.1", server.Port());
    const std::string body = "SetUserData=&userID=42&DataJson=%7B%22key_stage%22%3A1%2C%22levelCastle%22%3A1%7D";
    client.Send("POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\nAuthorization: Bearer " + good +
                "\r\nExpect: 100-continue\r\n\r\n");
    // Compared whole: the invitation and nothing more, since the body has not been sent yet. The
    // connection is still open, so this call uses its full second.
    EXPECT_EQ(client.Receive(std::chrono::milliseconds(1000)), "HTTP/1.1 100 Continue\r\n\r\n");
    client.Send(body);
    const std::string reply = client.Receive(std::chrono::milliseconds(1000));
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
}

// Past the budget for bodies in flight a write is told to come back, without its body read.
TEST(SaveServerLimitsTest, BodiesPastTheBudgetGet503) {
    TempDir dir;
    HttpLimits limits;
    // Room for one body of 600,000 bytes but not for two, which would come to 1,200,000.
    limits.bodyBudgetBytes = 1000000;
    PlainServer server(dir, limits);
    ASSERT_EQ(server.Error(), "");
    // The length is the declared one. The budget is charged by this number, not by what has
    // arrived, as the first client sends only 12 bytes of its body.
    const std::string head =
        "POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 600000\r\n\r\n";
    RawClient first("127.0.0.1", server.Port());
    first.Send(head + "SetUserData=");  // holds 600,000 bytes of the budget while it dawdles
    // Lets the server read the first head and reserve its share; if the second came first, it
    // would be the one to fit.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RawClient second("127.0.0.1", server.Port());
    // Sends the head alone, so the 503 must be decided from the declared length. Retry-After,
    // checked below, tells the client to try again in a second.
    second.Send(head);
    const std::string reply = second.Receive(std::chrono::milliseconds(1000));
    EXPECT_EQ(reply.rfind("HTTP/1.1 503", 0), 0u) << reply;
    EXPECT_NE(reply.find("Retry-After: 1\r\n"), std::string::npos) << reply;
}

}  // namespace
