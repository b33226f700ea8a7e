// The protocol end to end: the real HTTP front over TLS on a loopback port, driven with libcurl.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServerTestSupport.h"
#include "core/SaveServer.h"
#include "core/SaveStore.h"
#include "services/TimeApi.h"

using namespace oak_server;
using namespace server_test;

namespace {

// One running server with its store; stopping it closes the database.
class RunningServer {
public:
    // A constructor cannot use ASSERT, which returns from the function, so a failure is kept for
    // Error(). Tests must check that first: Port() and Url() dereference server_, which is null
    // when the store did not open.
    RunningServer(const std::string& dbPath, const TestCertificates& certs, HandlerConfig config = {}) {
        std::string error;
        store_ = SaveStore::Open(dbPath, error);
        if (!store_) {
            error_ = error;
            return;
        }
        server_ = std::make_unique<SaveServer>(
            *store_,
            [this](std::string_view line) {
                // The sink may run on the server's threads while the test calls Lines(), so both
                // take the same lock.
                std::lock_guard lock(mutex_);
                lines_.emplace_back(line);
            },
            std::move(config));
        // Port 0 lets the system pick a free port, so tests can run side by side; Port() gives the
        // one chosen.
        error_ = server_->Bind({"127.0.0.1", 0, certs.certFile, certs.keyFile, {}, {}});
        // Run blocks until Stop, hence its own thread, and it is started only after a successful
        // Bind.
        if (error_.empty()) thread_ = std::thread([this] { server_->Run(); });
    }
    ~RunningServer() { Stop(); }

    // The order is needed: Run must have returned and its thread been joined before the server
    // goes, and the server uses the store, so the store goes last. Calling this twice is fine, as
    // the destructor does after an explicit Stop: the pointers are null by then and the thread is
    // no longer joinable.
    void Stop() {
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
        store_.reset();
    }

    const std::string& Error() const { return error_; }
    int Port() const { return server_->Port(); }
    std::string Url() const {
        return "https://127.0.0.1:" + std::to_string(server_->Port()) + "/Wardkeep/SaveDataUser.php";
    }
    // Returns a copy made under the lock. The lines outlive Stop, so a test can stop the server
    // first and then read the complete log.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    // mutex_ and lines_ are declared after thread_ and so would be destroyed before it; the join
    // in Stop, called by the destructor, ends the thread while they still exist.
    std::unique_ptr<SaveStore> store_;
    std::unique_ptr<SaveServer> server_;
    std::thread thread_;
    std::string error_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// `op` is the operation name, which goes first with an empty value as the handler requires.
std::string WriteForm(const char* op, const std::string& id, const std::string& json) {
    return EncodeForm({{op, ""}, {"userID", id}, {"DataJson", json}, {"VersionData", "0.1.0"}});
}

class SaveServerHttpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        certs_ = MakeTestCertificates(dir_);
        // A failure here skips the test, so no server is started with certificates that were not
        // made.
        ASSERT_EQ(certs_.error, "");
    }
    TempDir dir_;
    TestCertificates certs_;
};

TEST_F(SaveServerHttpsTest, GameFlowOverTlsAndAcrossARestart) {
    const std::string db = dir_.File("saves.sqlite");
    const std::string id = "10223344556677889";
    const std::string getUrl = "?GetUserData&userID=" + Escape(id);
    // Large enough that curl asks for "100 Continue" before sending the body, as the game's client does.
    const std::string first = SampleRecord(5000, 40);
    const std::string second = SampleRecord(9000, 60);

    auto server = std::make_unique<RunningServer>(db, certs_);
    ASSERT_EQ(server->Error(), "");
    const std::string url = server->Url();

    HttpResult r = HttpGet(url + getUrl, certs_.caFile);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "0");

    r = HttpPostForm(url, certs_.caFile, WriteForm("CreateUserData", id, first));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "OK");
    EXPECT_EQ(HttpGet(url + getUrl, certs_.caFile).body, first);

    r = HttpPostForm(url, certs_.caFile, WriteForm("SetUserData", id, second));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "OK");

    // JSON that breaks off after the colon. Together with the refused create below, it must leave
    // the second record in place, which the read after the restart confirms.
    r = HttpPostForm(url, certs_.caFile, WriteForm("SetUserData", id, "{\"totalCoin\":"));
    EXPECT_EQ(r.status, 400);
    r = HttpPostForm(url, certs_.caFile, WriteForm("CreateUserData", id, first));
    EXPECT_EQ(r.status, 409);

    // Larger than the server reads at all: refused before the handler, still logged.
    r = HttpPostForm(url, certs_.caFile, std::string(SaveServer::kMaxRequestBodyBytes + 1, 'a'));
    EXPECT_EQ(r.status, 413);

    server->Stop();  // lines are written after the reply has gone out; stopping waits for them
    const std::vector<std::string> lines = server->Lines();

    // Each line is written once its reply is out, so two quick requests may log in either order.
    const std::string get = "GET /Wardkeep/SaveDataUser.php GetUserData user=10223344556677889 200";
    const std::string post = "POST /Wardkeep/SaveDataUser.php ";
    // Seven requests, seven lines. The oversized one has dashes for operation and user because its
    // body was turned away before any field was read.
    std::vector<std::string> expected = {
        get,
        get,
        post + "CreateUserData user=10223344556677889 200",
        post + "SetUserData user=10223344556677889 200",
        post + "SetUserData user=10223344556677889 400 (DataJson is not a JSON object)",
        post + "CreateUserData user=10223344556677889 409 (user already exists)",
        post + "- user=- 413 (request body too large)",
    };
    // Both lists are sorted before the comparison, which keeps the count of each line but not the
    // order.
    std::vector<std::string> sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    for (const std::string& line : lines) EXPECT_EQ(line.find("totalCoin"), std::string::npos) << line;

    // A new server process on the same file serves the last good record.
    server = std::make_unique<RunningServer>(db, certs_);
    // The new server has its own port, so the URL is asked for again below instead of reusing
    // `url`. The old one was stopped above, which closed its database before this one opened the
    // same file.
    ASSERT_EQ(server->Error(), "");
    r = HttpGet(server->Url() + getUrl, certs_.caFile);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, second);
}

TEST_F(SaveServerHttpsTest, LateGameRecordWithFourHundredItemsIsStoredWhole) {
    RunningServer server(dir_.File("saves.sqlite"), certs_);
    ASSERT_EQ(server.Error(), "");
    const std::string record = LateGameRecord(400);
    const std::string create = WriteForm("CreateUserData", "g0123456789", record);
    // The bound works out at 32,768 bytes, four times that cap; a smaller sample could pass
    // without touching the limit.
    ASSERT_GT(create.size(), 8u * 1024u * 4u);  // far past the 8 KiB the HTTP library caps forms at

    HttpResult r = HttpPostForm(server.Url(), certs_.caFile, create);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "OK");
    r = HttpPostForm(server.Url(), certs_.caFile, WriteForm("SetUserData", "g0123456789", record));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "OK");
    r = HttpGet(server.Url() + "?GetUserData&userID=g0123456789", certs_.caFile);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, record);
}

TEST_F(SaveServerHttpsTest, TimeReplyOnlyForTheRightKey) {
    const std::string key = "a7c2d94b0f8e61d3b5a09c7e2f4d1b68";
    HandlerConfig config;
    // Setting the key is what turns /check on: with no key configured the handler answers 404
    // there, and with one a wrong key gets 401.
    config.timeKey = key;
    RunningServer server(dir_.File("saves.sqlite"), certs_, config);
    ASSERT_EQ(server.Error(), "");
    const std::string base = "https://127.0.0.1:" + std::to_string(server.Port()) + "/check";

    HttpResult r = HttpGet(base + "?access_key=" + key, certs_.caFile);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.status, 200);
    // With these arguments the parser returns a discarded value on bad input instead of throwing,
    // so the next check fails with the body printed.
    const auto reply = nlohmann::json::parse(r.body, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << r.body;
    EXPECT_TRUE(reply["time_zone"]["current_time"].is_string()) << r.body;
    EXPECT_TRUE(reply["time_zone"]["code"].is_string()) << r.body;
    // Reads the reply with the game's own parser, so the server's format and the client's reading
    // of it cannot drift apart unnoticed.
    EXPECT_TRUE(TimeApi::ReadCurrentTime(r.body)) << "the game cannot read " << r.body;

    // In turn: the key without its first character, the key with one too many, an empty key, no
    // query at all, and the right key under the wrong name.
    for (const std::string& bad :
         {"?access_key=" + key.substr(1), "?access_key=" + key + "0", std::string("?access_key="),
          std::string(""), std::string("?key=") + key}) {
        r = HttpGet(base + bad, certs_.caFile);
        EXPECT_EQ(r.status, 401) << bad;
        EXPECT_EQ(r.body.find("time_zone"), std::string::npos) << bad;
    }
    server.Stop();
    // Searches for the key from its fifth character on, so a line also fails if it holds the
    // shortened key from the list above.
    for (const std::string& line : server.Lines())
        EXPECT_EQ(line.find(key.substr(4)), std::string::npos) << line;
}

TEST_F(SaveServerHttpsTest, ClientsThatDoNotTrustTheCaAreTurnedAway) {
    RunningServer server(dir_.File("saves.sqlite"), certs_);
    ASSERT_EQ(server.Error(), "");
    // The system's trust store knows nothing of the test CA.
    const HttpResult r = HttpGet(server.Url() + "?GetUserData&userID=1", "");
    // The handshake fails before any HTTP is exchanged, so there is an error text and the status
    // stays 0.
    EXPECT_NE(r.error, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(SaveServerHttpsTest, BadCertificateSettingsAreReportedAtBind) {
    std::string error;
    auto store = SaveStore::Open(dir_.File("saves.sqlite"), error);
    ASSERT_TRUE(store) << error;
    // Built without a log sink, which the server accepts.
    SaveServer server(*store, nullptr);
    EXPECT_NE(server.Bind({"127.0.0.1", 0, dir_.File("missing.crt"), certs_.keyFile, {}, {}}), "");
    // The CA's certificate does not go with the server's key.
    EXPECT_NE(server.Bind({"127.0.0.1", 0, certs_.caFile, certs_.keyFile, {}, {}}), "");
    // The same object binds after two failures, so a failed Bind must leave nothing behind that
    // blocks the next one.
    EXPECT_EQ(server.Bind({"127.0.0.1", 0, certs_.certFile, certs_.keyFile, {}, {}}), "");
    EXPECT_GT(server.Port(), 0);
    // If the early Stop were forgotten by Run, the call below would block and the test would hang.
    server.Stop();  // before Run: Run then returns at once
    server.Run();
}

TEST_F(SaveServerHttpsTest, APortInUseIsRefused) {
    RunningServer first(dir_.File("first.sqlite"), certs_);
    ASSERT_EQ(first.Error(), "");
    std::string error;
    auto store = SaveStore::Open(dir_.File("second.sqlite"), error);
    ASSERT_TRUE(store) << error;
    // Has a store of its own and a valid certificate, so the port held by the first server is the
    // one thing wrong with its settings.
    SaveServer second(*store, nullptr);
    EXPECT_NE(second.Bind({"127.0.0.1", first.Port(), certs_.certFile, certs_.keyFile, {}, {}}), "");
}

}  // namespace
