/*
 * Supplies the surroundings the server tests run in: scratch folders, certificates, HTTP requests,
 * signed tokens, sample saves and a PostgreSQL cluster. Certificates and the cluster come from
 * command-line tools run through the shell, where exit status 0 means success and the tools' log
 * becomes the error text. Both request functions prepare a curl handle and hand it to Perform,
 * which runs and frees it. Tokens are built by encoding header and claims, signing the joined text
 * and appending the encoded signature. The cluster is shared by the whole test program, and tests
 * keep apart by asking for databases of their own.
 */
#include "ServerTestSupport.h"

#include <curl/curl.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/UserSaveData.h"

namespace server_test {
namespace {

// curl may deliver a body in several pieces, so each is appended. Returning anything but the full
// byte count would make curl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Takes over `curl` and frees it on success and failure alike. Request-specific options, such as
// the POST body, must be set before the call.
HttpResult Perform(CURL* curl, const std::string& url, const std::string& caFile, const std::string& bearer) {
    HttpResult result;
    curl_slist* headers = nullptr;
    if (!bearer.empty()) {
        headers = curl_slist_append(headers, ("Authorization: Bearer " + bearer).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // Keeps curl from using signals for its timeouts, which would interfere with a program that
    // runs several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate match the host in the URL, so an HTTPS test also
    // proves that the server presents the right certificate.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    const CURLcode rc = curl_easy_perform(curl);
    // An HTTP error such as 404 is still CURLE_OK: it shows in `status` with `error` empty. A
    // transport failure leaves `status` at 0.
    if (rc != CURLE_OK) {
        result.error = curl_easy_strerror(rc);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    }
    curl_easy_cleanup(curl);
    // The list has to outlive the transfer, as curl keeps only a pointer to it. Freeing a null
    // list does nothing.
    curl_slist_free_all(headers);
    return result;
}

// Appends to the log, so the output of earlier steps is kept. Both strings reach the shell
// unquoted, so paths must not contain spaces.
bool Run(const std::string& command, const std::string& logFile) {
    return std::system((command + " >>" + logFile + " 2>&1").c_str()) == 0;
}

}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "oak-save-server-XXXXXX").string();
    // mkdtemp replaces the six X's in place. On failure path_ stays empty, which tells the
    // destructor to remove nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// Works in three steps: a self-signed CA, a server key with a signing request, and the CA's
// signature on that request. The && chain stops at the first failure, whose output then ends the
// log returned in `error`.
TestCertificates MakeTestCertificates(const TempDir& dir) {
    TestCertificates certs{dir.File("ca.crt"), dir.File("server.crt"), dir.File("server.key"), {}};
    const std::string log = dir.File("openssl.log");
    const std::string ext = dir.File("server.ext");
    // The tests connect to an IP address, which clients match against an IP entry in
    // subjectAltName. The temporary stream closes with this statement, before openssl reads the
    // file.
    std::ofstream(ext)
        << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    // Without -nodes openssl would ask for a passphrase and the test would hang or fail.
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    const bool ok =
        Run("openssl req -x509" + ec + " -keyout " + dir.File("ca.key") + " -out " + certs.caFile +
                " -days 2 -subj /CN=Oakwarden-test-CA",
            log) &&
        Run("openssl req" + ec + " -keyout " + certs.keyFile + " -out " + dir.File("server.csr") +
                " -subj /CN=127.0.0.1",
            log) &&
        Run("openssl x509 -req -in " + dir.File("server.csr") + " -CA " + certs.caFile + " -CAkey " +
                dir.File("ca.key") + " -CAcreateserial -out " + certs.certFile + " -days 2 -extfile " + ext,
            log);
    if (!ok) {
        std::ifstream in(log);
        certs.error = "openssl failed: " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    return certs;
}

std::string Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would give a negative index into kHex. A space
    // (0x20) becomes %20, and the UTF-8 bytes C3 A9 become %C3%A9.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string EncodeForm(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // A field adds at least its "=", so an empty `out` reliably means the first field.
        // {SetUserData, ""} and {userID, g42} give SetUserData=&userID=g42.
        if (!out.empty()) out.push_back('&');
        out += Escape(name) + "=" + Escape(value);
    }
    return out;
}

HttpResult HttpGet(const std::string& url, const std::string& caFile, const std::string& bearer) {
    CURL* curl = curl_easy_init();
    if (!curl) return {0, "", "curl_easy_init failed"};
    return Perform(curl, url, caFile, bearer);
}

HttpResult HttpPostForm(const std::string& url, const std::string& caFile, const std::string& body,
                        const std::string& bearer) {
    CURL* curl = curl_easy_init();
    if (!curl) return {0, "", "curl_easy_init failed"};
    // curl does not copy the body but keeps the pointer, which stays valid because Perform
    // finishes before this function returns. Setting it also turns the request into a POST.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    // With an explicit size curl does not look for a terminating zero, so a zero byte in the body
    // would not cut it short.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    return Perform(curl, url, caFile, bearer);
}

std::string SampleRecord(int coins, int items) {
    std::string json =
        "{\"Tutorial\":1,\"countStart\":3,\"key_sound\":1,\"key_stage\":12,\"key_stageDragon\":0,\"levelCastle\":3,";
    json += "\"totalCoin\":" + std::to_string(coins) + ",\"totalDiamond\":250,\"totalStars\":30,";
    json += "\"levelHero\":[5,3,1,1,1,1,1,1,1,1,1],\"allHeroBattle\":[0,1,-1,-1],";
    json += "\"levelSkilHero\":[{\"x\":1.0,\"y\":1.0,\"z\":1.0,\"w\":0.0}],\"ItemBags\":[";
    // Ids count up from 0 and types repeat after 35, so item 36 has type 1. The same arguments
    // give the same text, which lets a test compare a stored record byte for byte; 0 items leave
    // an empty array.
    for (int i = 0; i < items; ++i) {
        if (i) json += ',';
        json += "{\"ItemID\":" + std::to_string(i) + ",\"TypeOfItem\":" + std::to_string(i % 35) +
                ",\"LevelItem\":1,\"isUse\":0}";
    }
    json += "]}";
    return json;
}

// Fills the game's global state, lets the game's writer turn it into JSON and resets the state.
// Whatever the caller had in those globals is lost, and two calls must not run at once.
std::string LateGameRecord(int items) {
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    GameManager::Tutorial = 11;
    GameManager::countStart = 1;
    GameManager::key_stage = GameManager::kNormalStages;
    GameManager::key_stageDragon = 87;
    // Close below 2147483647, the largest 32-bit signed value.
    GameManager::totalCoin = 2147000000;
    GameManager::totalDiamond = 1999999;
    GameManager::totalStars = 360;
    GameManager::levelCastle = 100;
    GameManager::countListItem = items;
    for (int h = 0; h < GameManager::kHeroCount; ++h) {
        GameManager::levelHero[h] = 150;
        GameManager::levelStarHero[h] = 5;
        GameManager::soulStone[h] = 12345;
        GameManager::levelSkilHero[h] = {10, 10, 10, 1};
        // Hero h gets six consecutive item ids from h * 6 on, so hero 2 gets 12 to 17.
        DataController::HeroesBag.push_back(
            HeroesBag::Create(h, h * 6, h * 6 + 1, h * 6 + 2, h * 6 + 3, h * 6 + 4, h * 6 + 5));
    }
    GameManager::levelTalent.fill(5);
    GameManager::levelTotem.fill(5);
    GameManager::key_star.fill(3);
    GameManager::BonusSignIn.fill(2);
    GameManager::allHeroBattle = {10, 9, 8, 7};
    for (int t = 0; t < GameManager::kItemTypes; ++t)
        DataController::Items.push_back(ItemController::Create(t, t, 1, 0));
    for (int i = 0; i < items; ++i) {
        // The leading items are marked as worn to go with the ids given to the heroes above. With
        // a small `items` the bags refer to ids that the list does not hold.
        const bool worn = i < GameManager::kHeroCount * HeroesBag::kSlotCount;
        DataController::ItemBags.push_back(
            ItemController::Create(i, i % GameManager::kItemTypes, 1 + i % 20, worn ? 1 : 0));
    }
    // Must come before the resets, since the writer takes its data from the globals.
    std::string json = UserSaveData::Build();
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    return json;
}

}  // namespace server_test

namespace server_test {
namespace {

EVP_PKEY* Key(void* key) {
    return static_cast<EVP_PKEY*>(key);
}

// Writes big-endian bytes padded with leading zeros to exactly `size`. Without the padding a
// number that happens to start with a zero byte would come out short and shift what follows it.
std::string BnBytes(const BIGNUM* bn, int size) {
    std::string out(static_cast<size_t>(size), '\0');
    BN_bn2binpad(bn, reinterpret_cast<unsigned char*>(out.data()), size);
    return out;
}

}  // namespace

std::string Base64Url(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        // Emits a character for each six bits collected and carries over 0, 2 or 4 bits. Old bits
        // pushed out at the top of `buffer` have already been written.
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(buffer >> bits) & 63]);
        }
    }
    // Left-over bits are filled with zeros on the right and no "=" is added. "a" (01100001) gives
    // 011000, which is Y, then 01 filled to 010000, which is Q: "YQ".
    if (bits > 0) out.push_back(kAlphabet[(buffer << (6 - bits)) & 63]);
    return out;
}

TestSigner::TestSigner(Kind kind, std::string kid) : kind_(kind), kid_(std::move(kid)) {
    // The RSA size is a variadic argument that OpenSSL reads as size_t, so a plain int could be
    // read with the wrong width.
    key_ = kind == Kind::Ec ? EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256")
                            : EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(2048));
}

TestSigner::~TestSigner() {
    EVP_PKEY_free(Key(key_));
}

std::string TestSigner::Jwks() const {
    std::string jwk;
    if (kind_ == Kind::Ec) {
        // An uncompressed P-256 point is one marker byte followed by 32 bytes of x and 32 of y,
        // hence 65 bytes and the offsets 1 and 33 below.
        unsigned char point[65];
        size_t size = 0;
        EVP_PKEY_get_octet_string_param(Key(key_), OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point, &size);
        const std::string raw(reinterpret_cast<char*>(point), size);
        jwk = "{\"kty\":\"EC\",\"crv\":\"P-256\",\"use\":\"sig\",\"alg\":\"ES256\",\"kid\":\"" + kid_ +
              "\",\"x\":\"" + Base64Url(raw.substr(1, 32)) + "\",\"y\":\"" + Base64Url(raw.substr(33, 32)) +
              "\"}";
    } else {
        // Starting from null makes OpenSSL allocate both numbers, which this function then has to
        // free.
        BIGNUM *n = nullptr, *e = nullptr;
        EVP_PKEY_get_bn_param(Key(key_), OSSL_PKEY_PARAM_RSA_N, &n);
        EVP_PKEY_get_bn_param(Key(key_), OSSL_PKEY_PARAM_RSA_E, &e);
        // Both numbers are written without leading zero bytes; an exponent of 65537 is 01 00 01
        // and encodes as AQAB.
        jwk = "{\"kty\":\"RSA\",\"use\":\"sig\",\"alg\":\"RS256\",\"kid\":\"" + kid_ + "\",\"n\":\"" +
              Base64Url(BnBytes(n, BN_num_bytes(n))) + "\",\"e\":\"" +
              Base64Url(BnBytes(e, BN_num_bytes(e))) + "\"}";
        BN_free(n);
        BN_free(e);
    }
    return "{\"keys\":[" + jwk + "]}";
}

// The header is signed as given, even when its alg does not fit the key, so a test can build
// tokens with wrong headers. The signature covers the encoded texts including the dot, not the raw
// JSON.
std::string TestSigner::Sign(const std::string& header, const std::string& claims) const {
    const std::string input = Base64Url(header) + "." + Base64Url(claims);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t size = 0;
    std::string der;
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, Key(key_)) == 1 &&
        EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char*>(input.data()),
                       input.size()) == 1) {
        der.resize(size);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(der.data()), &size,
                       reinterpret_cast<const unsigned char*>(input.data()), input.size());
        der.resize(size);
    }
    EVP_MD_CTX_free(ctx);
    std::string signature = der;
    if (kind_ == Kind::Ec) {  // JWS wants r and s side by side, not DER
        // d2i_ECDSA_SIG moves the pointer it is given, so it gets a copy of its own.
        const auto* p = reinterpret_cast<const unsigned char*>(der.data());
        ECDSA_SIG* sig = d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(der.size()));
        // Two numbers of 32 bytes make 64, or 86 characters once encoded. r and s still belong to
        // `sig`, so they are copied out before it is freed.
        signature = BnBytes(ECDSA_SIG_get0_r(sig), 32) + BnBytes(ECDSA_SIG_get0_s(sig), 32);
        ECDSA_SIG_free(sig);
    }
    return input + "." + Base64Url(signature);
}

std::string TestSigner::Token(const std::string& claims) const {
    const std::string alg = kind_ == Kind::Ec ? "ES256" : "RS256";
    return Sign("{\"alg\":\"" + alg + "\",\"typ\":\"JWT\",\"kid\":\"" + kid_ + "\"}", claims);
}

}  // namespace server_test

namespace server_test {
namespace {

// The newest installed server's tools, e.g. /usr/lib/postgresql/15/bin.
std::string PostgresBin() {
    std::string best;
    int bestVersion = 0;
    std::error_code ec;
    // With an error code a missing folder yields an empty loop instead of an exception, and the
    // empty result means not installed.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const int version = std::atoi(entry.path().filename().c_str());
        // Versions are compared as numbers, so 15 beats 9, which a text comparison would get
        // wrong. Names that are not numbers count as 0 and are passed over.
        if (version > bestVersion && std::filesystem::exists(entry.path() / "bin/initdb")) {
            bestVersion = version;
            best = (entry.path() / "bin").string();
        }
    }
    return best;
}

}  // namespace

PostgresCluster* PostgresCluster::Shared(std::string& why) {
    // These statics keep the outcome for the whole run: a failed start is not tried again, and
    // later callers get the same reason. A running cluster is stopped when statics are destroyed
    // at normal exit.
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto c = std::make_unique<PostgresCluster>();
        c->bin_ = PostgresBin();
        std::string pattern = (std::filesystem::temp_directory_path() / "oak-pg-XXXXXX").string();
        if (c->bin_.empty()) {
            failure = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
        } else if (!mkdtemp(pattern.data())) {
            failure = "cannot make a temporary folder";
        } else {
            c->dir_ = pattern;
            // The server refuses to run as root.
            if (geteuid() == 0) {
                c->runAs_ = std::system("id -u postgres >/dev/null 2>&1") == 0 ? "postgres" : "nobody";
                // mkdtemp makes a folder that its owner alone can enter, here root, so it must be
                // handed over before initdb runs as the other user.
                std::system(("chown " + c->runAs_ + " " + c->dir_).c_str());
            }
            const std::string prefix = c->runAs_.empty() ? "" : "runuser -u " + c->runAs_ + " -- ";
            const std::string log = c->dir_ + "/setup.log";
            // The empty listen_addresses turns TCP off and -k puts the socket into the cluster's
            // folder. Through -w, pg_ctl returns once the server accepts connections, so callers
            // can connect straight away. Durability is switched off for speed, as the data is
            // thrown away.
            const bool ok =
                std::system((prefix + c->bin_ + "/initdb -D " + c->dir_ +
                             "/data -A trust -U postgres --no-sync -E UTF8" + " >" + log + " 2>&1")
                                .c_str()) == 0 &&
                std::system((prefix + c->bin_ + "/pg_ctl -D " + c->dir_ + "/data -w -l " + c->dir_ +
                             "/server.log -o \"-c listen_addresses='' -k " + c->dir_ +
                             " -c fsync=off -c max_connections=300\" start >>" + log + " 2>&1")
                                .c_str()) == 0;
            if (ok) {
                cluster = std::move(c);
            } else {
                // The log has to be read here, because the folder goes away with `c` at the end of
                // this block.
                std::ifstream in(log);
                failure = "the PostgreSQL test cluster did not start: " +
                          std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
    }
    why = failure;
    return cluster.get();
}

PostgresCluster::~PostgresCluster() {
    // Frozen processes would not act on the stop request, so a paused cluster is woken first. An
    // immediate stop skips the orderly shutdown, which does not matter for data about to be
    // deleted.
    Resume();
    const std::string prefix = runAs_.empty() ? "" : "runuser -u " + runAs_ + " -- ";
    std::system((prefix + bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate stop >/dev/null 2>&1").c_str());
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

bool PostgresCluster::Restart() {
    const std::string prefix = runAs_.empty() ? "" : "runuser -u " + runAs_ + " -- ";
    // Fast mode disconnects clients instead of waiting for them. pg_ctl reuses the options of the
    // first start, so the socket folder and settings carry over and existing URLs still work.
    return std::system((prefix + bin_ + "/pg_ctl -D " + dir_ + "/data -w -m fast -l " + dir_ + "/server.log restart >>" +
                        dir_ + "/setup.log 2>&1")
                           .c_str()) == 0;
}

void PostgresCluster::Pause() {
    // The postmaster's id is the first line of its pid file; its children are the backends.
    std::ifstream in(dir_ + "/data/postmaster.pid");
    std::string pid;
    std::getline(in, pid);
    if (pid.empty()) return;
    // The postmaster is stopped first so that it cannot start another backend while its children
    // are being stopped.
    std::system(("kill -STOP " + pid + "; pkill -STOP -P " + pid).c_str());
    paused_ = pid;
}

void PostgresCluster::Resume() {
    if (paused_.empty()) return;
    // Wakes the backends before the postmaster, the reverse of Pause. It uses the remembered id,
    // and without a preceding Pause the method does nothing.
    std::system(("pkill -CONT -P " + paused_ + "; kill -CONT " + paused_).c_str());
    paused_.clear();
}

std::string PostgresCluster::AdminUrl() const {
    // The host is left out before the slash and given as a folder in the query, which makes libpq
    // use the Unix socket there.
    return "postgresql://postgres@/postgres?host=" + dir_;
}

std::string PostgresCluster::NewDatabase() {
    // The counter rises before use, giving t1, t2 and so on, so no two calls on this cluster share
    // a database.
    const std::string name = "t" + std::to_string(++databases_);
    const std::string prefix = runAs_.empty() ? "" : "runuser -u " + runAs_ + " -- ";
    std::system(
        (prefix + bin_ + "/createdb -h " + dir_ + " -U postgres " + name + " >/dev/null 2>&1").c_str());
    return "postgresql://postgres@/" + name + "?host=" + dir_;
}

}  // namespace server_test
