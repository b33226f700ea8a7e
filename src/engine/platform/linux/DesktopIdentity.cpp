/*
 * Signs ES256 login tokens for a user id with an EC private key kept in a PEM file. Sign takes the
 * path from KeyFile, and when it differs from the cached key's path, LoadKey reads the file or
 * makes a new pair. LoadKey also derives the key id and writes the public half beside the key as a
 * key set, so a verifier can match a token's kid header to its key. The cached key and the last
 * failed path live inside Sign under one mutex. Failures are logged and end in an empty token.
 */
#include "engine/services/desktop/DesktopIdentity.h"

#include <fcntl.h>
#include <jwt.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

namespace {

struct Key {
    // Stays empty until LoadKey has fully succeeded, so comparing it with the wanted path also
    // tells whether a key is loaded.
    std::string path;
    std::string pem;  // the private key, as libjwt takes it
    std::string kid;
};

// Base64 with the URL alphabet and no padding, the form JWK fields use. Bits collect in buffer and
// leave six at a time: the single byte 0xFF gives 63 and then the two leftover bits shifted up to
// 48, so "_w". 32 bytes give 43 characters.
std::string Base64Url(const unsigned char* data, size_t size) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < size; ++i) {
        // Bits already written are never cleared; they drift off the top of the unsigned value,
        // and the mask with 63 hides them.
        buffer = (buffer << 8) | data[i];
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(buffer >> bits) & 63]);
        }
    }
    if (bits > 0) out.push_back(kAlphabet[(buffer << (6 - bits)) & 63]);
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Written to a new file only its owner can read, then renamed over, so a crash never leaves half a key.
bool WritePrivate(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    // O_EXCL below refuses an existing file, so a leftover from an interrupted run has to go
    // first. Creating the file anew also makes the 0600 mode apply, since open ignores the mode
    // for a file that exists.
    std::remove(temp.c_str());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as failure, and fsync puts the bytes on disk before the rename makes
    // them visible under the real name.
    const bool written =
        write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
    close(fd);
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

struct PkeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyDeleter>;

// Writes the key unencrypted, as no cipher or passphrase is passed. Returns an empty string on
// failure.
std::string PrivatePem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    std::string out;
    if (bio && PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1) {
        char* data = nullptr;
        // The pointer leads into the BIO's own memory, so the text is copied out before BIO_free.
        const long size = BIO_get_mem_data(bio, &data);
        if (size > 0) out.assign(data, static_cast<size_t>(size));
    }
    BIO_free(bio);
    return out;
}

// The public key as one JWK, and its RFC 7638 thumbprint as the key id.
bool PublicJwk(EVP_PKEY* key, std::string& jwk, std::string& kid) {
    // An uncompressed P-256 point: one format byte, then 32 bytes of x and 32 of y. Any other
    // length is refused, because the offsets below rely on this layout.
    unsigned char point[65];
    size_t size = 0;
    if (EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point, &size) != 1 ||
        size != 65)
        return false;
    const std::string x = Base64Url(point + 1, 32), y = Base64Url(point + 33, 32);
    // The thumbprint hashes these exact bytes: required members only, in alphabetical order,
    // without spaces. Changing anything here changes the kid of every existing key.
    const std::string canonical =
        "{\"crv\":\"P-256\",\"kty\":\"EC\",\"x\":\"" + x + "\",\"y\":\"" + y + "\"}";
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(canonical.data()), canonical.size(), digest);
    kid = Base64Url(digest, sizeof digest);
    jwk = "{\"kty\":\"EC\",\"crv\":\"P-256\",\"use\":\"sig\",\"alg\":\"ES256\",\"kid\":\"" + kid +
          "\",\"x\":\"" + x + "\",\"y\":\"" + y + "\"}";
    return true;
}

// Reads the key pair, or makes one when the file does not exist. A file that exists but holds no
// usable key is left alone: it may be a key someone still needs.
bool LoadKey(const std::string& path, Key& key) {
    Pkey pkey;
    std::string pem = ReadFile(path);
    if (!pem.empty()) {
        // The BIO reads pem in place, so pem must stay unchanged until BIO_free.
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        pkey.reset(bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr);
        BIO_free(bio);
        if (!pkey || !EVP_PKEY_is_a(pkey.get(), "EC")) {
            Log::Warn(
                "login token key {} is not an EC private key in PEM; desktop logins carry no identity token",
                path);
            return false;
        }
    } else {
        pkey.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
        pem = pkey ? PrivatePem(pkey.get()) : std::string{};
        if (pem.empty() || !WritePrivate(path, pem)) {
            Log::Warn("cannot write the login token key {}; desktop logins carry no identity token", path);
            return false;
        }
        Log::Info("made the desktop login token key {}", path);
    }
    std::string jwk;
    if (!PublicJwk(pkey.get(), jwk, key.kid)) {
        Log::Warn("login token key {} is not a P-256 key; desktop logins carry no identity token", path);
        return false;
    }
    // The public half for the save server's issuers file; rewritten each run, it is derived.
    std::ofstream(path + DesktopIdentity::kJwksSuffix, std::ios::binary | std::ios::trunc)
        << "{\"keys\":[" << jwk << "]}\n";
    // Set last, because Sign takes a matching path as proof that pem and kid are ready.
    key.path = path;
    key.pem = std::move(pem);
    return true;
}

}  // namespace

namespace DesktopIdentity {

// Read again on each Sign call, so a changed setting takes effect with the next token.
std::string KeyFile() {
    const std::string set = Settings::GetString("login.tokenKeyFile", "");
    return set.empty() ? Paths::Data(kDefaultKeyFile) : set;
}

std::string Sign(const std::string& userId, std::time_t now) {
    static std::mutex mutex;
    static Key key;
    static std::string failedPath;  // one warning per key file, not one per request
    std::lock_guard lock(mutex);
    const std::string path = KeyFile();
    if (key.path != path) {
        // Drops the previous key first, so a failed load cannot leave the old one in use for the
        // new path.
        key = {};
        if (failedPath == path || !LoadKey(path, key)) {
            failedPath = path;
            return {};
        }
    }
    jwt_t* jwt = nullptr;
    std::string token;
    // The chain stops at the first call that fails, leaving token empty for the warning below. The
    // algorithm and key are set last, and the signature itself is made by jwt_encode_str.
    if (jwt_new(&jwt) == 0 && jwt_add_header(jwt, "kid", key.kid.c_str()) == 0 &&
        jwt_add_grant(jwt, "iss", kIssuer) == 0 && jwt_add_grant(jwt, "aud", kAudience) == 0 &&
        jwt_add_grant(jwt, "sub", userId.c_str()) == 0 &&
        jwt_add_grant_int(jwt, "iat", static_cast<long>(now)) == 0 &&
        jwt_add_grant_int(jwt, "exp", static_cast<long>(now + kLifetimeSeconds)) == 0 &&
        jwt_set_alg(jwt, JWT_ALG_ES256, reinterpret_cast<const unsigned char*>(key.pem.data()),
                    static_cast<int>(key.pem.size())) == 0) {
        if (char* text = jwt_encode_str(jwt)) {
            token = text;
            free(text);  // malloc'd by libjwt
        }
    }
    jwt_free(jwt);
    if (token.empty()) Log::Warn("cannot sign a desktop login token with {}", path);
    return token;
}

}  // namespace DesktopIdentity
