/*
 * Runs the HTTP client against a small server on the loopback address, so no outside network is
 * needed. Each server test binds a free port, listens on a second thread, starts requests and
 * polls on the test thread until they are done. The server is then stopped and its thread joined
 * before the locals used by its handlers go away. Covered are encoding, normal and failed replies,
 * the limit on reply size and the offline setting.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"

namespace {
// Polls like the frame loop would, with a bound.
void WaitFor(const std::shared_ptr<HttpRequest>& r) {
    // Gives up after 2000 rounds of at least 2 ms, so roughly 4 s or more. It does not report a
    // timeout itself; the caller has to check the request.
    for (int i = 0; i < 2000 && !r->done(); ++i) {
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
}  // namespace

TEST(Http, EncodesLikeAForm) {
    // A space becomes %20 and not the plus sign many forms use. The é is two UTF-8 bytes and gives
    // two escapes, while ~ is left as it is.
    EXPECT_EQ(Http::UrlEncode("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~");
    // A field with an empty value keeps its equals sign.
    EXPECT_EQ(Http::EncodeForm({{"SetUserData", ""}, {"userID", "x y"}}), "SetUserData=&userID=x%20y");
}

TEST(Http, GetPostAndErrorsOnLoopback) {
    httplib::Server server;
    server.set_keep_alive_max_count(1);  // so stop() does not wait on an idle connection
    server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("hi " + req.get_param_value("who"), "text/plain");
    });
    server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("DataJson"), "text/plain");
    });
    // Binding comes before the listener thread starts, so the port is known and the requests below
    // have a socket to connect to.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // listen_after_bind blocks until stop() is called, so it needs its own thread.
    std::thread thread([&] { server.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // Without the encoding, the & would end the "who" value at "Elf ".
    auto get = Http::Get(base + "/hello?who=" + Http::UrlEncode("Elf & Dwarf"));
    auto post = Http::PostForm(base + "/form", {{"CreateUserData", ""}, {"DataJson", "{\"a\":1}"}});
    auto missing = Http::Get(base + "/nowhere");
    WaitFor(get);
    WaitFor(post);
    WaitFor(missing);
    EXPECT_FALSE(get->result().isError);
    EXPECT_EQ(get->result().body, "hi Elf & Dwarf");
    EXPECT_EQ(post->result().body, "{\"a\":1}");
    // A 404 is a complete reply, yet it counts as an error, with the status as its text.
    EXPECT_TRUE(missing->result().isError);
    EXPECT_EQ(missing->result().error, "HTTP 404");
    server.stop();
    thread.join();

    // Nothing listens on the port any more, so the connection itself fails. The wording depends on
    // the cause, so the test only asks that there is some.
    auto refused = Http::Get(base + "/hello");
    WaitFor(refused);
    EXPECT_TRUE(refused->result().isError);
    EXPECT_FALSE(refused->result().error.empty());
    EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST(Http, RepliesPastTheirCapFailWithoutKeepingTheBody) {
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    const std::string big(5000, 'x');
    server.Get("/sized",
               [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
    // No length announced: the cap has to be enforced while the body streams in.
    server.Get("/streamed", [&](const httplib::Request&, httplib::Response& res) {
        // Sends 1000 bytes per call, at offsets 0 to 4000, and finishes at 5000. The size of the
        // body must stay a multiple of 1000, or the last write would read past its end.
        res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            if (offset >= big.size()) {
                sink.done();
                return true;
            }
            sink.write(big.data() + offset, 1000);
            return true;
        });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // The cap is inclusive: 5000 bytes pass a cap of 5000 and fail one of 4999. The streamed reply
    // crosses 4096 during its fifth piece.
    struct Case {
        const char* path;
        size_t cap;
        bool fails;
    } cases[] = {{"/sized", 4999, true},
                 {"/sized", 5000, false},
                 {"/streamed", 4096, true},
                 {"/streamed", 5000, false}};
    for (const Case& c : cases) {
        HttpOptions options;
        options.maxReplyBytes = c.cap;
        auto r = Http::Get(base + c.path, options);
        WaitFor(r);
        ASSERT_TRUE(r->done()) << c.path;
        EXPECT_EQ(r->result().isError, c.fails) << c.path << " cap " << c.cap;
        if (c.fails) {
            // The message gives the cap, not the size of the reply, which is unknown for a
            // streamed one.
            EXPECT_EQ(r->result().error, "reply larger than " + std::to_string(c.cap) + " bytes");
            EXPECT_TRUE(r->result().body.empty());
        } else {
            EXPECT_EQ(r->result().body, big);
        }
    }
    auto byDefault = Http::Get(base + "/sized");
    WaitFor(byDefault);
    EXPECT_FALSE(byDefault->result().isError) << "the default cap is far above a normal reply";
    server.stop();
    thread.join();
}

TEST(Http, OfflineSettingFailsEveryRequestAtOnce) {
    // The server is really running, so the failures below come from the setting and not from a
    // missing listener.
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    // Written on the server thread and read after the join, so no lock is needed.
    int asked = 0;
    server.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content("hi", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/hello";

    Settings::SetBool("network.online", false);
    auto get = Http::Get(url);
    auto post = Http::PostForm(url, {{"a", "1"}});
    EXPECT_TRUE(get->done());  // at once, without a poll
    EXPECT_TRUE(get->result().isError);
    EXPECT_EQ(get->result().error, "no network connection");
    EXPECT_TRUE(post->done() && post->result().isError);
    EXPECT_EQ(Http::PendingCount(), 0u);

    Settings::SetBool("network.online", true);
    auto online = Http::Get(url);
    WaitFor(online);
    // Settings outlive a test, so the change is cleared before later tests make requests.
    Settings::Clear();
    server.stop();
    thread.join();
    EXPECT_FALSE(online->result().isError);
    // The online request is the one that was counted; the offline Get never reached the handler.
    EXPECT_EQ(asked, 1);
}
