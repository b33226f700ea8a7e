#pragma once
// Helpers shared by the save server tests: a scratch folder, a test CA, an HTTPS client.
#include <string>
#include <utility>
#include <vector>

namespace server_test {

/// A fresh folder under the system temp dir, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// A CA and a server certificate for 127.0.0.1 signed by it, made with the openssl tool.
struct TestCertificates {
    std::string caFile, certFile, keyFile;
    std::string error;  ///< empty on success
};
TestCertificates MakeTestCertificates(const TempDir& dir);

using Fields = std::vector<std::pair<std::string, std::string>>;

/// Percent-encodes every byte outside A–Z a–z 0–9 - . _ ~, keeping the field order.
std::string EncodeForm(const Fields& fields);
std::string Escape(const std::string& text);

struct HttpResult {
    long status = 0;
    std::string body;
    std::string error;  ///< transport error text; empty when a reply came back
};
/// `caFile` empty: the system's trust store. Proxies from the environment are ignored.
/// `bearer`, when given, goes out as "Authorization: Bearer <bearer>".
HttpResult HttpGet(const std::string& url, const std::string& caFile, const std::string& bearer = {});
HttpResult HttpPostForm(const std::string& url, const std::string& caFile, const std::string& body,
                        const std::string& bearer = {});

/// A key pair of an identity token issuer, made and used with OpenSSL alone (not the library the
/// server checks with), so a token it signs is a standard one.
class TestSigner {
public:
    enum class Kind { Ec, Rsa };
    explicit TestSigner(Kind kind, std::string kid);
    ~TestSigner();
    TestSigner(const TestSigner&) = delete;
    TestSigner& operator=(const TestSigner&) = delete;

    /// {"keys":[the public key]}
    std::string Jwks() const;
    /// header.claims.signature; `header` and `claims` are JSON texts, used as given.
    std::string Sign(const std::string& header, const std::string& claims) const;
    /// A token with the usual header (alg of the key, kid) and these claims.
    std::string Token(const std::string& claims) const;
    const std::string& Kid() const { return kid_; }

private:
    Kind kind_;
    std::string kid_;
    void* key_ = nullptr;  // EVP_PKEY
};

std::string Base64Url(const std::string& bytes);

/// A throwaway PostgreSQL cluster in a temporary folder, started once per test program (with
/// initdb and pg_ctl, as the postgres or nobody user when run as root) and stopped at exit.
/// Reached over its Unix socket only.
class PostgresCluster {
public:
    /// The running cluster, or nullptr with `why` set when PostgreSQL is not installed or will not start.
    static PostgresCluster* Shared(std::string& why);
    /// A connection URL of a new, empty database.
    std::string NewDatabase();
    /// The URL of the server's own database, for administrative statements.
    std::string AdminUrl() const;
    /// Stops the database server and starts it again (every open connection breaks).
    bool Restart();
    /// Freezes the database server and all its processes (SIGSTOP), as a stalled host would be;
    /// Resume lets them run on.
    void Pause();
    void Resume();
    /// Host (the socket folder) and port, for tools that take them apart.
    const std::string& SocketDir() const { return dir_; }
    ~PostgresCluster();

private:
    std::string bin_, dir_, runAs_, paused_;
    int databases_ = 0;
};

/// A JSON text shaped like the game's cloud record, about `items` owned items long, with `coins` coins.
std::string SampleRecord(int coins, int items);

/// The game's own cloud record of a late-game player: every hero unlocked and upgraded, every
/// stage starred, the full item catalogue and `items` owned items. Built by the game's writer.
std::string LateGameRecord(int items);

}  // namespace server_test
