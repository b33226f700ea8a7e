/*
 * Checks signed identity tokens (JWTs) against the public keys of configured issuers, without any
 * network call. Load reads the issuers file and passes each key set it names to ParseJwks, which
 * turns every signing key into an OpenSSL key once, at load time. A token is then split, its
 * issuer and key are looked up, and its signature, dates, audience and subject are checked in that
 * order, the first failure giving the refusal reason. The checks share a mutex-guarded set of
 * digests of tokens whose signature has already passed, so a repeated token skips the costly
 * public-key step but nothing else.
 */
#include "core/TokenVerifier.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ecdsa.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace oak_server {
namespace {

using nlohmann::json;

// Returns the 6-bit value of one character, or -1 outside the URL-safe alphabet. That includes
// '+', '/' and '=', so padded text is refused.
int Base64UrlValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Unpadded base64url, as JWTs and JWKs write it.
std::optional<std::string> Base64UrlDecode(std::string_view text) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = Base64UrlValue(c);
        if (v < 0) return std::nullopt;
        // Only the low `bits` bits still count; older ones shift out of the unsigned value
        // harmlessly. "TWE" gives 19, 22, 4: after two characters 12 bits yield 'M' and leave 4,
        // after the third 10 bits yield 'a' and leave 2.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    // Six bits are left over only when the length is one more than a multiple of four, since a
    // single character cannot hold a byte.
    if (bits >= 6) return std::nullopt;  // a length no encoder writes
    return out;
}

// These deleters let unique_ptr release the OpenSSL objects, each with its own free function, so
// the early returns below leak nothing.
struct PkeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BnDeleter {
    void operator()(BIGNUM* b) const { BN_free(b); }
};
struct BuildDeleter {
    void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct ParamDeleter {
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
struct CtxDeleter {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct BioDeleter {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct EcdsaSigDeleter {
    void operator()(ECDSA_SIG* s) const { ECDSA_SIG_free(s); }
};

// Builds a public key of the named type from the collected parameters, or returns null if any step
// fails. The caller keeps ownership of `build`, and whatever was pushed into it by reference must
// still be alive here, because the values are copied out only by OSSL_PARAM_BLD_to_param.
std::unique_ptr<EVP_PKEY, PkeyDeleter> FromParams(const char* type, OSSL_PARAM_BLD* build) {
    std::unique_ptr<OSSL_PARAM, ParamDeleter> params(OSSL_PARAM_BLD_to_param(build));
    std::unique_ptr<EVP_PKEY_CTX, CtxDeleter> ctx(EVP_PKEY_CTX_new_from_name(nullptr, type, nullptr));
    EVP_PKEY* key = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
        EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        return nullptr;
    return std::unique_ptr<EVP_PKEY, PkeyDeleter>(key);
}

std::string ToPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1) return {};
    char* data = nullptr;
    // `data` points into memory the BIO owns, so the text is copied into a string before the BIO
    // is released on return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return size > 0 ? std::string(data, static_cast<size_t>(size)) : std::string{};
}

// A missing member and one of another type look the same to callers. Comparing the result with a
// literal is also fine when it is empty: an empty optional equals no string.
std::optional<std::string> Member(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// An EC P-256 key from its "x" and "y", or an RSA key from "n" and "e".
std::unique_ptr<EVP_PKEY, PkeyDeleter> JwkToKey(const json& jwk, const std::string& kty, std::string& error) {
    std::unique_ptr<OSSL_PARAM_BLD, BuildDeleter> build(OSSL_PARAM_BLD_new());
    if (kty == "EC") {
        // "?" is not a base64url character, so a missing coordinate fails to decode and ends in
        // the same error as a malformed one.
        const auto x = Base64UrlDecode(Member(jwk, "x").value_or("?"));
        const auto y = Base64UrlDecode(Member(jwk, "y").value_or("?"));
        if (Member(jwk, "crv") != "P-256" || !x || !y || x->size() != 32 || y->size() != 32) {
            error = "an EC key needs crv P-256 and 32-byte x and y";
            return nullptr;
        }
        // An uncompressed point is the byte 4 followed by x and y, 65 bytes in all; the exact size
        // check above keeps the two halves aligned. The builder only refers to `point`, so it must
        // outlive the FromParams call.
        const std::string point = "\x04" + *x + *y;
        OSSL_PARAM_BLD_push_utf8_string(build.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0);
        OSSL_PARAM_BLD_push_octet_string(build.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size());
        auto key = FromParams("EC", build.get());
        if (!key) error = "the EC key is not a point of P-256";
        return key;
    }
    const auto n = Base64UrlDecode(Member(jwk, "n").value_or("?"));
    const auto e = Base64UrlDecode(Member(jwk, "e").value_or("?"));
    if (!n || !e || n->size() < 256 || e->empty()) {
        error = "an RSA key needs n of at least 2048 bits and e";
        return nullptr;
    }
    // The JWK numbers are big-endian unsigned bytes, which is the form BN_bin2bn reads.
    auto toBn = [](const std::string& bytes) {
        return std::unique_ptr<BIGNUM, BnDeleter>(BN_bin2bn(
            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), nullptr));
    };
    // The builder holds references to both numbers, so they have to stay alive until FromParams
    // has run.
    const auto bn = toBn(*n), be = toBn(*e);
    OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, bn.get());
    OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, be.get());
    auto key = FromParams("RSA", build.get());
    if (!key) error = "the RSA key is not usable";
    return key;
}

// ES256 signs as r and s of 32 bytes each, side by side; OpenSSL takes them DER-encoded.
std::optional<std::string> EcdsaDer(std::string_view raw) {
    // Splitting at byte 32 relies on this exact length; both reads below would run past a shorter
    // input.
    if (raw.size() != 64) return std::nullopt;
    std::unique_ptr<ECDSA_SIG, EcdsaSigDeleter> sig(ECDSA_SIG_new());
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
    BIGNUM* r = BN_bin2bn(bytes, 32, nullptr);
    BIGNUM* s = BN_bin2bn(bytes + 32, 32, nullptr);
    // On success ECDSA_SIG_set0 takes ownership of r and s, and the signature frees them. They are
    // freed by hand only on this path, where ownership was not passed on; BN_free accepts null.
    if (!sig || !r || !s || ECDSA_SIG_set0(sig.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        return std::nullopt;
    }
    // With a null pointer passed in, i2d_ECDSA_SIG allocates the buffer itself, so it must go back
    // through OPENSSL_free once copied.
    unsigned char* der = nullptr;
    const int size = i2d_ECDSA_SIG(sig.get(), &der);
    if (size <= 0) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(der), static_cast<size_t>(size));
    OPENSSL_free(der);
    return out;
}

// The signature of `signingInput` (header.claims) by `key`, with SHA-256: ECDSA for an EC key,
// PKCS #1 v1.5 for an RSA key.
bool SignatureMatches(EVP_PKEY* key, bool ec, std::string_view signingInput, std::string_view signature) {
    std::string der;
    if (ec) {
        auto encoded = EcdsaDer(signature);
        if (!encoded) return false;
        der = std::move(*encoded);
    } else {
        // An RSA signature is as long as the modulus: 256 bytes for a 2048-bit key.
        if (signature.size() != static_cast<size_t>(EVP_PKEY_get_size(key))) return false;
        der = signature;
    }
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(signingInput.data()), signingInput.size(), digest);
    std::unique_ptr<EVP_PKEY_CTX, CtxDeleter> ctx(EVP_PKEY_CTX_new(key, nullptr));
    // EVP_PKEY_verify takes the finished digest, not the message, so the hash must be named for it
    // first. Each call is compared with 1 because OpenSSL reports errors with zero or negative
    // values, and a negative one would count as true.
    const bool ok = ctx && EVP_PKEY_verify_init(ctx.get()) == 1 &&
                    (ec || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) == 1) &&
                    EVP_PKEY_CTX_set_signature_md(ctx.get(), EVP_sha256()) == 1 &&
                    EVP_PKEY_verify(ctx.get(), reinterpret_cast<const unsigned char*>(der.data()), der.size(),
                                    digest, sizeof digest) == 1;
    ERR_clear_error();  // a refusal leaves errors on this thread's queue
    return ok;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// The refusal carries no subject, so a caller never gets a user name from a token that failed.
TokenCheck Refuse(std::string reason) {
    return {false, std::move(reason), {}};
}

// A numeric date claim; absent is allowed unless `required`.
bool DateClaim(const json& claims, const char* name, bool required, std::optional<double>& out) {
    // An absent optional claim leaves `out` empty, which callers take as "no limit". A claim that
    // is present but not a number fails even when optional.
    const auto it = claims.find(name);
    if (it == claims.end()) return !required;
    if (!it->is_number()) return false;
    out = it->get<double>();
    return true;
}

}  // namespace

bool TokenVerifier::ParseJwks(std::string_view text, std::vector<Key>& keys, std::string& error) {
    // Parsing without exceptions yields a discarded value on bad input, which then fails the
    // is_object test. The order of tests matters too: operator[] on a const object requires the
    // member to exist.
    const json jwks = json::parse(text.begin(), text.end(), nullptr, false);
    if (!jwks.is_object() || !jwks.contains("keys") || !jwks["keys"].is_array()) {
        error = "not a JWKS (an object with a \"keys\" list)";
        return false;
    }
    // Keys are appended as they are read, so after a failure `keys` may hold the earlier ones;
    // Load drops the whole issuer list in that case.
    for (const json& jwk : jwks["keys"]) {
        if (!jwk.is_object()) {
            error = "a key is not an object";
            return false;
        }
        const auto kid = Member(jwk, "kid");
        const auto kty = Member(jwk, "kty");
        if (!kid || kid->empty()) {
            error = "a key has no \"kid\"";
            return false;
        }
        // A missing "kty" differs from both names and is refused here, so dereferencing `kty`
        // below is valid.
        if (kty != "EC" && kty != "RSA") {
            error = "key " + *kid + " is neither EC nor RSA";
            return false;
        }
        // The key type alone fixes the algorithm. An "alg" in the key may be absent, but if given
        // it must agree; tokens are later held to the value stored here.
        const std::string alg = *kty == "EC" ? "ES256" : "RS256";
        if (const auto given = Member(jwk, "alg"); given && *given != alg) {
            error = "key " + *kid + " names algorithm " + *given + "; only ES256 and RS256 are taken";
            return false;
        }
        if (const auto use = Member(jwk, "use"); use && *use != "sig") continue;  // an encryption key
        auto parsed = JwkToKey(jwk, *kty, error);
        std::string pem = parsed ? ToPem(parsed.get()) : std::string{};
        if (pem.empty()) {
            error = "key " + *kid + ": " + (error.empty() ? "cannot be written as PEM" : error);
            return false;
        }
        // The shared_ptr takes over the deleter along with the key, so the last copy of the Key
        // frees it with EVP_PKEY_free.
        keys.push_back({*kid, alg, std::move(pem), std::shared_ptr<evp_pkey_st>(std::move(parsed))});
    }
    return true;
}

// Loading is all or nothing: one unreadable file, bad entry or unusable key gives null with
// `error` set, rather than a verifier that lacks some issuers.
std::unique_ptr<TokenVerifier> TokenVerifier::Load(const std::string& issuersFile, std::string& error) {
    std::string text;
    if (!ReadFile(issuersFile, text)) {
        error = "cannot read " + issuersFile;
        return nullptr;
    }
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("issuers") || !root["issuers"].is_array() ||
        root["issuers"].empty()) {
        error = issuersFile + " is not an object with a non-empty \"issuers\" list";
        return nullptr;
    }
    const std::filesystem::path folder = std::filesystem::path(issuersFile).parent_path();
    std::vector<Issuer> issuers;
    for (const json& entry : root["issuers"]) {
        Issuer issuer;
        // Both lookups are skipped for an entry that is not an object; the check below then
        // rejects it, before entry.value, which throws on anything but an object.
        const auto name = entry.is_object() ? Member(entry, "issuer") : std::nullopt;
        const auto jwksFile = entry.is_object() ? Member(entry, "jwks") : std::nullopt;
        if (!name || name->empty() || !jwksFile) {
            error = issuersFile + ": every issuer needs \"issuer\", \"audience\" and \"jwks\"";
            return nullptr;
        }
        issuer.issuer = *name;
        // The audience may be one string or a list. List items that are not strings are skipped,
        // and if none remain the issuer is refused, since no token could ever match it.
        const json audience = entry.value("audience", json());
        if (audience.is_string()) issuer.audiences.push_back(audience.get<std::string>());
        if (audience.is_array()) {
            for (const json& a : audience) {
                if (a.is_string()) issuer.audiences.push_back(a.get<std::string>());
            }
        }
        if (issuer.audiences.empty()) {
            error = issuersFile + ": issuer " + *name + " has no audience";
            return nullptr;
        }
        // A relative path counts from the folder of the issuers file, not the working directory:
        // "keys/a.json" named in conf/issuers.json is conf/keys/a.json. An absolute path replaces
        // the folder.
        const std::filesystem::path path = folder / *jwksFile;
        std::string jwks;
        if (!ReadFile(path, jwks)) {
            error = "cannot read " + path.string();
            return nullptr;
        }
        if (!ParseJwks(jwks, issuer.keys, error)) {
            error = path.string() + ": " + error;
            return nullptr;
        }
        issuers.push_back(std::move(issuer));
    }
    return std::make_unique<TokenVerifier>(std::move(issuers));
}

// The result is the 32 raw bytes, not hex text. Keeping digests gives every cache entry the same
// small size and keeps the tokens themselves out of the set.
std::string TokenVerifier::Digest(std::string_view token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

bool TokenVerifier::SignatureSeen(std::string_view token) const {
    const std::string digest = Digest(token);
    std::lock_guard lock(seenMutex_);
    return seen_.contains(digest);
}

void TokenVerifier::RememberSignature(std::string_view token) const {
    // Hashing happens before the lock to keep it short. Lookup and insert lock separately, so two
    // threads may both verify the same new token; the second insert then changes nothing.
    std::string digest = Digest(token);
    std::lock_guard lock(seenMutex_);
    if (seen_.size() >= kSeenTokens) seen_.clear();  // crude, but bounded; a miss only costs a check
    seen_.insert(std::move(digest));
}

// Returns a view into `header`, valid only as long as that text. A missing token or another scheme
// gives an empty view, which VerifyAnyUser refuses.
std::string_view TokenVerifier::BearerToken(std::string_view header) {
    constexpr std::string_view kScheme = "Bearer ";
    if (header.size() <= kScheme.size()) return {};
    for (size_t i = 0; i < kScheme.size(); ++i) {
        const char a = header[i], b = kScheme[i];
        // Setting bit 0x20 folds ASCII upper case to lower, so "bearer" and "BEARER" are taken
        // too.
        if ((a | 0x20) != (b | 0x20)) return {};
    }
    std::string_view token = header.substr(kScheme.size());
    while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
    while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
    return token;
}

TokenCheck TokenVerifier::Verify(std::string_view token, std::string_view userId, std::time_t now) const {
    // The subject is compared only after every other check has passed, so it comes from a verified
    // token.
    TokenCheck check = VerifyAnyUser(token, now);
    if (check.ok && check.subject != userId) return Refuse("identity token is for another user");
    return check;
}

TokenCheck TokenVerifier::VerifyAnyUser(std::string_view token, std::time_t now) const {
    if (token.empty()) return Refuse("no identity token");
    if (token.size() > kMaxTokenBytes) return Refuse("identity token too long");
    const size_t dot1 = token.find('.');
    // Without a first dot the second search must not run, as npos + 1 wraps to 0. Exactly two dots
    // are required: in "a.b.c" they are at 1 and 3, the signed part is "a.b" and the signature
    // starts at 4.
    const size_t dot2 = dot1 == std::string_view::npos ? dot1 : token.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos || token.find('.', dot2 + 1) != std::string_view::npos)
        return Refuse("identity token is not a JWT");
    const auto headerText = Base64UrlDecode(token.substr(0, dot1));
    const auto claimsText = Base64UrlDecode(token.substr(dot1 + 1, dot2 - dot1 - 1));
    if (!headerText || !claimsText) return Refuse("identity token is not a JWT");
    const json header = json::parse(*headerText, nullptr, false);
    const json claims = json::parse(*claimsText, nullptr, false);
    if (!header.is_object() || !claims.is_object()) return Refuse("identity token is not a JWT");

    // The algorithm comes from the key, never from the token: "none" or an HMAC made with a public
    // key as its secret must not pass.
    const auto alg = Member(header, "alg");
    if (alg != "ES256" && alg != "RS256") return Refuse("identity token algorithm not accepted");
    const auto kid = Member(header, "kid");
    const auto iss = Member(claims, "iss");
    const Issuer* issuer = nullptr;
    // The issuer claim is still unproven here and serves only to choose which keys to try; the
    // signature check below is what confirms it. If two entries share a name, the last one wins.
    for (const Issuer& candidate : issuers_) {
        if (iss && candidate.issuer == *iss) issuer = &candidate;
    }
    if (!issuer) return Refuse("identity token from an unknown issuer");
    const Key* key = nullptr;
    // Only the keys of the named issuer are searched, so one issuer's key cannot vouch for a token
    // that claims another.
    for (const Key& candidate : issuer->keys) {
        if (kid && candidate.kid == *kid) key = &candidate;
    }
    if (!key) return Refuse("identity token signed by an unknown key");
    if (key->alg != *alg) return Refuse("identity token algorithm does not match its key");

    // The digest covers the whole token, signature included, so any changed byte misses the cache.
    // Only tokens that passed are remembered, and the dates and audience below are checked again
    // each time because `now` moves on.
    if (!SignatureSeen(token)) {
        const auto signature = Base64UrlDecode(token.substr(dot2 + 1));
        if (!signature ||
            !SignatureMatches(key->parsed.get(), key->alg == "ES256", token.substr(0, dot2), *signature))
            return Refuse("identity token signature is not valid");
        RememberSignature(token);
    }

    std::optional<double> exp, nbf, iat;
    if (!DateClaim(claims, "exp", true, exp) || !DateClaim(claims, "nbf", false, nbf) ||
        !DateClaim(claims, "iat", false, iat))
        return Refuse("identity token dates are missing or malformed");
    const double t = static_cast<double>(now);
    // The skew widens the window at both ends. Were it 60, an "exp" of 1000 would pass at 1059 and
    // fail at 1060, and an "nbf" of 1000 would fail at 939 and pass at 940.
    if (*exp + kClockSkewSeconds <= t) return Refuse("identity token expired");
    if ((nbf && *nbf - kClockSkewSeconds > t) || (iat && *iat - kClockSkewSeconds > t))
        return Refuse("identity token not valid yet");

    bool audienceOk = false;
    // The claim may also be a string or a list, and one match with any configured audience is
    // enough. If it is absent, the null default matches nothing.
    const json aud = claims.value("aud", json());
    for (const std::string& wanted : issuer->audiences) {
        if (aud.is_string() && aud.get<std::string>() == wanted) audienceOk = true;
        if (aud.is_array()) {
            for (const json& a : aud)
                audienceOk = audienceOk || (a.is_string() && a.get<std::string>() == wanted);
        }
    }
    if (!audienceOk) return Refuse("identity token is for another audience");
    std::string subject = Member(claims, "sub").value_or("");
    // Without this, a token lacking "sub" would carry an empty subject and match an empty user id
    // in Verify.
    if (subject.empty()) return Refuse("identity token names no user");
    return {true, {}, std::move(subject)};
}

}  // namespace oak_server
