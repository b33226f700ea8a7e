/*
 * Checks how ParseServerOptions turns command lines into settings: defaults, flag syntax, refusals
 * and the support commands. The tests pass their arguments through Parse and look at the
 * ParsedOptions that comes back, where options is set on success and error gives the reason for a
 * refusal. No test creates the files it names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ServerOptions.h"

using namespace oak_server;

namespace {

// args is a copy, so the insert leaves the caller's list alone. The array dies with the call, but
// its pointers lead to string literals, which don't.
ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "oakwarden-save-server");
    return ParseServerOptions(static_cast<int>(args.size()), args.data());
}

TEST(ServerOptionsTest, DefaultsServePlainHttpOnLoopback) {
    // An empty command line is refused, so even a test of the defaults has to settle the question
    // of identity checks.
    const ParsedOptions parsed = Parse({"--no-auth"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->host, "127.0.0.1");
    EXPECT_EQ(parsed.options->port, 8080);
    EXPECT_EQ(parsed.options->dbPath, "oakwarden-saves.sqlite");
    EXPECT_FALSE(parsed.options->Https());
}

TEST(ServerOptionsTest, FlagsTakeSeparateOrJoinedValues) {
    // --cert and --key together turn Https() on, while either alone is refused. An issuers file
    // takes the place of --no-auth.
    const ParsedOptions parsed = Parse({"--listen", "0.0.0.0:8443", "--db=/srv/saves.sqlite", "--cert",
                                        "c.pem", "--key=k.pem", "--issuers", "/etc/oak/issuers.json"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->host, "0.0.0.0");
    EXPECT_EQ(parsed.options->port, 8443);
    EXPECT_EQ(parsed.options->dbPath, "/srv/saves.sqlite");
    EXPECT_EQ(parsed.options->certFile, "c.pem");
    EXPECT_EQ(parsed.options->keyFile, "k.pem");
    EXPECT_TRUE(parsed.options->Https());
    EXPECT_EQ(parsed.options->issuersFile, "/etc/oak/issuers.json");
    EXPECT_FALSE(parsed.options->noAuth);

    const ParsedOptions timed = Parse({"--no-auth", "--time-key", "a7c2d94b0f8e61d3b5a09c7e2f4d1b68"});
    ASSERT_TRUE(timed.options) << timed.error;
    EXPECT_EQ(timed.options->timeKey, "a7c2d94b0f8e61d3b5a09c7e2f4d1b68");

    // The brackets show where an IPv6 address ends and are dropped from host. Port 0 is accepted.
    const ParsedOptions v6 = Parse({"--no-auth", "--listen", "[::1]:0"});
    ASSERT_TRUE(v6.options) << v6.error;
    EXPECT_EQ(v6.options->host, "::1");
    EXPECT_EQ(v6.options->port, 0);
}

TEST(ServerOptionsTest, BadCommandLinesAreRefused) {
    // 65536 is one past the largest 16-bit port, and ::1:8080 lacks the brackets that part address
    // from port. --listen may not be repeated, though --cors-origin may. Browsers send an origin
    // with a lowercase host and no trailing slash, so other spellings would not equal the header.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"saves.sqlite"},
        {"--db"},
        {"--db", ""},
        {"--listen", "8080"},
        {"--listen", "127.0.0.1:"},
        {"--listen", ":8080"},
        {"--listen", "127.0.0.1:65536"},
        {"--listen", "127.0.0.1:80a"},
        {"--listen", "::1:8080"},
        {"--listen", "host name:80"},
        {"--listen", "127.0.0.1:8080", "--listen", "127.0.0.1:8081"},
        {"--cert", "c.pem"},
        {"--key", "k.pem"},
        {"--time-key", "two words"},
        {"--time-key", ""},
        {"--rate-limit", "-1"},
        {"--header-timeout", "0"},
        {"--max-connections-per-address", "lots"},
        {"--user", "u1"},  // only for versions and restore
        {"--cors-origin", "*"},
        {"--cors-origin", "null"},
        {"--cors-origin", "https://play.example.com/"},
        {"--cors-origin", "https://Play.example.com"},
        {"--cors-origin", "ftp://play.example.com"},
        {"--cors-origin", "https://play.example.com:port"},
    };
    for (auto args : bad) {
        args.insert(args.begin(), "--no-auth");  // so each fails for its own fault
        const ParsedOptions parsed = Parse(args);
        std::string joined;
        for (const char* a : args) joined += std::string(a) + " ";
        EXPECT_FALSE(parsed.options) << joined;
        EXPECT_FALSE(parsed.error.empty()) << joined;
    }
    // Identity checks are on unless turned off in so many words.
    EXPECT_FALSE(Parse({}).options);
    // Switching identity checks off and naming issuers contradict each other, so neither flag wins
    // over the other.
    EXPECT_FALSE(Parse({"--no-auth", "--issuers", "issuers.json"}).options);
}

TEST(ServerOptionsTest, LimitsAndSupportCommands) {
    // 0 is a valid --rate-limit, although --header-timeout refuses it above.
    const ParsedOptions limits =
        Parse({"--no-auth", "--header-timeout", "2", "--body-timeout=9", "--rate-limit", "0",
               "--max-connections", "500", "--max-connections-per-address", "300"});
    ASSERT_TRUE(limits.options) << limits.error;
    EXPECT_EQ(limits.options->limits.headerTimeoutSeconds, 2);
    EXPECT_EQ(limits.options->limits.bodyTimeoutSeconds, 9);
    EXPECT_EQ(limits.options->limits.requestsPerSecond, 0);
    EXPECT_EQ(limits.options->limits.maxConnections, 500);
    EXPECT_EQ(limits.options->limits.maxConnectionsPerAddress, 300);

    // Each further --cors-origin adds to the list, and the order is kept.
    const ParsedOptions cors = Parse({"--no-auth", "--cors-origin", "https://play.example.com",
                                      "--cors-origin=http://localhost:8000", "--cors-origin", "http://[::1]:8000"});
    ASSERT_TRUE(cors.options) << cors.error;
    EXPECT_EQ(cors.options->corsOrigins,
              (std::vector<std::string>{"https://play.example.com", "http://localhost:8000", "http://[::1]:8000"}));

    // The command word comes before the flags. Unlike serving, these commands need neither
    // --no-auth nor --issuers.
    const ParsedOptions versions = Parse({"versions", "--db", "s.sqlite", "--user", "g42"});
    ASSERT_TRUE(versions.options) << versions.error;
    EXPECT_EQ(versions.options->command, ServerOptions::Command::Versions);
    EXPECT_EQ(versions.options->userId, "g42");
    const ParsedOptions restore = Parse({"restore", "--db", "s.sqlite", "--user", "g42", "--version", "7"});
    ASSERT_TRUE(restore.options) << restore.error;
    EXPECT_EQ(restore.options->command, ServerOptions::Command::Restore);
    EXPECT_EQ(restore.options->versionNumber, 7);

    // restore needs a --version and versions refuses one. --db must be given here even though the
    // server has a default for it, and a serving flag such as --listen is refused.
    EXPECT_FALSE(Parse({"restore", "--db", "s.sqlite", "--user", "g42"}).options);
    EXPECT_FALSE(Parse({"versions", "--user", "g42"}).options);
    EXPECT_FALSE(Parse({"versions", "--db", "s.sqlite", "--user", "g42", "--version", "1"}).options);
    EXPECT_FALSE(Parse({"versions", "--db", "s.sqlite", "--user", "g42", "--listen", "127.0.0.1:1"}).options);
}

}  // namespace
