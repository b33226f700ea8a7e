#pragma once
// Proof that a request comes from the owner of the user id it names: a signed identity token
// (a JWT, ES256 or RS256) sent as "Authorization: Bearer …". The signature is checked with OpenSSL
// against the issuer's published keys (JWKS), each parsed once at load; issuer, audience, expiry and
// subject are checked here too.
//
// Issuers file (--issuers):
//   {"issuers": [{"issuer": "https://accounts.google.com", "audience": "1234.apps.googleusercontent.com",
//                 "jwks": "google.jwks.json"}]}
// "jwks" is a JWKS file, relative to the issuers file; "audience" may also be a list.
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct evp_pkey_st;

namespace oak_server {

struct TokenCheck {
    bool ok = false;
    std::string reason;  ///< why it was refused; never holds any part of the token
    std::string subject;  ///< the user the token vouches for, when ok
};

class TokenVerifier {
public:
    /// Leeway for clocks that disagree a little.
    static constexpr std::time_t kClockSkewSeconds = 60;
    static constexpr size_t kMaxTokenBytes = 8 * 1024;

    struct Key {
        std::string kid;
        std::string alg;                      ///< "ES256" or "RS256"
        std::string pem;                      ///< the public key, PEM
        std::shared_ptr<evp_pkey_st> parsed;  ///< the same key, parsed once: verifying is then cheap
    };
    struct Issuer {
        std::string issuer;
        std::vector<std::string> audiences;
        std::vector<Key> keys;
    };

    /// Reads the issuers file and every JWKS it names. nullptr and `error` when anything is unusable.
    static std::unique_ptr<TokenVerifier> Load(const std::string& issuersFile, std::string& error);
    /// Reads the keys of one JWKS text. Keys of other types or curves are refused, not skipped.
    static bool ParseJwks(std::string_view jwks, std::vector<Key>& keys, std::string& error);

    explicit TokenVerifier(std::vector<Issuer> issuers) : issuers_(std::move(issuers)) {}

    /// Checks `token` (the text after "Bearer ") for a request naming `userId`, at time `now`.
    TokenCheck Verify(std::string_view token, std::string_view userId, std::time_t now) const;
    /// Every check but the user: for a request head, before its body (which names the user) is read.
    TokenCheck VerifyAnyUser(std::string_view token, std::time_t now) const;

    /// The token of an "Authorization" header value, or empty when it is not "Bearer <token>".
    static std::string_view BearerToken(std::string_view header);

    /// Tokens whose signature has been checked, remembered by digest: a player's token comes with
    /// every request for its hour, and a signature check (tens of microseconds of elliptic-curve
    /// arithmetic) costs far more than the request. Only the signature is remembered; every other
    /// check runs on every request.
    static constexpr size_t kSeenTokens = 200000;

private:
    static std::string Digest(std::string_view token);
    bool SignatureSeen(std::string_view token) const;
    void RememberSignature(std::string_view token) const;

    std::vector<Issuer> issuers_;
    mutable std::mutex seenMutex_;
    mutable std::unordered_set<std::string> seen_;
};

}  // namespace oak_server
