// Identity tokens: signature, issuer, audience, dates and subject, each refused on its own.
#include <gtest/gtest.h>
#include <openssl/hmac.h>

#include <fstream>

#include "ServerTestSupport.h"
#include "core/SaveRequestHandler.h"
#include "core/SaveStore.h"
#include "core/TokenVerifier.h"

using namespace oak_server;
using namespace server_test;

namespace {

// Tests hand this moment to Verify, and to the save handler through its clock, so token dates are
// judged against it and not against the machine's real time.
constexpr std::time_t kNow = 1767225600;  // 2026-01-01
const std::string kIssuer = "https://login.oakwarden.test";
const std::string kAudience = "oakwarden-save-server";

// Builds the payload by joining strings with no JSON escaping, so arguments must not hold quotes
// or backslashes. The issue time is fixed ten seconds before kNow, which leaves the expiry as the
// only date a caller can move.
std::string Claims(const std::string& sub, std::time_t exp, const std::string& aud = kAudience,
                   const std::string& iss = kIssuer) {
    return "{\"iss\":\"" + iss + "\",\"aud\":\"" + aud + "\",\"sub\":\"" + sub +
           "\",\"iat\":" + std::to_string(kNow - 10) + ",\"exp\":" + std::to_string(exp) + "}";
}

// The signers are static and made once for the suite, while gtest builds a new fixture object for
// each test, so the temporary folder and its files are not shared between tests. Tests may sign
// with the signers but must not replace or delete them.
class TokenVerifierTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ec_ = new TestSigner(TestSigner::Kind::Ec, "ec-1");
        rsa_ = new TestSigner(TestSigner::Kind::Rsa, "rsa-1");
        stranger_ = new TestSigner(TestSigner::Kind::Ec, "ec-1");  // same kid, another key
    }
    static void TearDownTestSuite() {
        delete ec_;
        delete rsa_;
        delete stranger_;
    }

    // An issuers file naming one issuer with both keys, as the server reads it.
    std::unique_ptr<TokenVerifier> LoadVerifier() {
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before Load reads the folder.
        std::ofstream(dir_.File("ec.jwks")) << ec_->Jwks();
        std::ofstream(dir_.File("rsa.jwks")) << rsa_->Jwks();
        // Joins two key sets by cutting off their wrappers: the opening {"keys":[ is 9 characters
        // and the closing ]} is 2, hence size minus 11. A set of 100 characters yields the 89 from
        // position 9. This holds only while Jwks() writes exactly that wrapper, with no spaces or
        // further members.
        const std::string both = "{\"keys\":[" + ec_->Jwks().substr(9, ec_->Jwks().size() - 11) + "," +
                                 rsa_->Jwks().substr(9, rsa_->Jwks().size() - 11) + "]}";
        std::ofstream(dir_.File("both.jwks")) << both;
        // The key set is named by its bare file name, so Load has to find it beside issuers.json.
        // The audience is a list here, while Claims writes a single string.
        std::ofstream(dir_.File("issuers.json")) << "{\"issuers\":[{\"issuer\":\"" + kIssuer +
                                                        "\",\"audience\":[\"" + kAudience +
                                                        "\"],\"jwks\":\"both.jwks\"}]}";
        std::string error;
        auto verifier = TokenVerifier::Load(dir_.File("issuers.json"), error);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed load still
        // returns a null pointer and callers must check it before use.
        EXPECT_TRUE(verifier) << error;
        return verifier;
    }

    static TestSigner* ec_;
    static TestSigner* rsa_;
    static TestSigner* stranger_;
    TempDir dir_;
};
TestSigner* TokenVerifierTest::ec_ = nullptr;
TestSigner* TokenVerifierTest::rsa_ = nullptr;
TestSigner* TokenVerifierTest::stranger_ = nullptr;

TEST_F(TokenVerifierTest, EachFaultIsRefusedOnItsOwn) {
    const auto verifier = LoadVerifier();
    ASSERT_TRUE(verifier);
    const std::string user = "g0123456789";
    const std::string good = ec_->Token(Claims(user, kNow + 3600));
    std::string tampered = good;
    // Swapping to A, or to B when an A is already there, guarantees a changed character. The fifth
    // from the end is used because the last character of an ES256 signature carries unused bits,
    // and a change there could decode to the same bytes.
    tampered[tampered.size() - 5] = tampered[tampered.size() - 5] == 'A' ? 'B' : 'A';
    std::string otherClaims = good;  // the signature of one payload on another
    // Replaces only what lies between the two dots. In "hh.ppp.ss" the dots are at 2 and 6, so 6 -
    // 2 - 1 = 3 characters are replaced from position 3.
    otherClaims.replace(otherClaims.find('.') + 1, otherClaims.rfind('.') - otherClaims.find('.') - 1,
                        Base64Url(Claims("g999", kNow + 3600)));

    // An HMAC made with the public key as its secret: the classic algorithm confusion.
    const std::string hsInput =
        Base64Url("{\"alg\":\"HS256\",\"kid\":\"ec-1\"}") + "." + Base64Url(Claims(user, kNow + 3600));
    // Takes the PEM text from the verifier's own parser, so the HMAC secret is byte for byte what
    // a verifier would use if it passed its public key to an HMAC check.
    const std::string pem = [&] {
        std::vector<TokenVerifier::Key> keys;
        std::string error;
        TokenVerifier::ParseJwks(ec_->Jwks(), keys, error);
        return keys.empty() ? std::string{} : keys[0].pem;
    }();
    unsigned char mac[32];
    unsigned int macSize = 0;
    // The MAC covers header, dot and payload, which is the signing input of a JWT. SHA-256 gives
    // 32 bytes, the exact size of the buffer.
    HMAC(EVP_sha256(), pem.data(), static_cast<int>(pem.size()),
         reinterpret_cast<const unsigned char*>(hsInput.data()), hsInput.size(), mac, &macSize);
    const std::string confused =
        hsInput + "." + Base64Url(std::string(reinterpret_cast<char*>(mac), macSize));

    // The reason is compared word for word, so a token refused for a different fault than the
    // intended one fails the test.
    struct Case {
        const char* what;
        std::string token;
        bool ok;
        std::string reason;
    };
    // The clock leeway is pinned from both sides: 30 seconds past expiry passes and 120 seconds
    // does not. The algorithm cases have two different reasons: HS256 and none are refused
    // outright, whereas RS256 is an accepted algorithm that must still fit the type of the key its
    // kid names.
    const std::vector<Case> cases = {
        {"good ES256", good, true, ""},
        {"good RS256", rsa_->Token(Claims(user, kNow + 3600)), true, ""},
        {"expiry just inside the clock leeway", ec_->Token(Claims(user, kNow - 30)), true, ""},
        {"expired", ec_->Token(Claims(user, kNow - 120)), false, "identity token expired"},
        {"wrong subject", ec_->Token(Claims("g999", kNow + 3600)), false,
         "identity token is for another user"},
        {"wrong audience", ec_->Token(Claims(user, kNow + 3600, "someone-else")), false,
         "identity token is for another audience"},
        {"unknown issuer", ec_->Token(Claims(user, kNow + 3600, kAudience, "https://evil.test")), false,
         "identity token from an unknown issuer"},
        {"unknown key", ec_->Sign("{\"alg\":\"ES256\",\"kid\":\"ec-9\"}", Claims(user, kNow + 3600)), false,
         "identity token signed by an unknown key"},
        {"signed by another key", stranger_->Token(Claims(user, kNow + 3600)), false,
         "identity token signature is not valid"},
        {"bad signature", tampered, false, "identity token signature is not valid"},
        {"payload swapped under a signature", otherClaims, false, "identity token signature is not valid"},
        {"signature cut short", good.substr(0, good.size() - 4), false,
         "identity token signature is not valid"},
        {"no signature", good.substr(0, good.rfind('.') + 1), false, "identity token signature is not valid"},
        {"RS256 signature cut short",
         [&] {
             // Four base64url characters hold three bytes, so what remains still decodes and the
             // refusal has to come from the signature check.
             const std::string t = rsa_->Token(Claims(user, kNow + 3600));
             return t.substr(0, t.size() - 4);
         }(),
         false, "identity token signature is not valid"},
        {"RS256 header on the EC key",
         ec_->Sign("{\"alg\":\"RS256\",\"kid\":\"ec-1\"}", Claims(user, kNow + 3600)), false,
         "identity token algorithm does not match its key"},
        {"HMAC with the public key", confused, false, "identity token algorithm not accepted"},
        {"unsigned", Base64Url("{\"alg\":\"none\"}") + "." + Base64Url(Claims(user, kNow + 3600)) + ".",
         false, "identity token algorithm not accepted"},
        {"no expiry",
         ec_->Token("{\"iss\":\"" + kIssuer + "\",\"aud\":\"" + kAudience + "\",\"sub\":\"" + user + "\"}"),
         false, "identity token dates are missing or malformed"},
        {"garbage", "not-a-token", false, "identity token is not a JWT"},
        {"missing", "", false, "no identity token"},
    };
    for (const Case& c : cases) {
        // One verifier serves the whole table, so the good token has already been accepted by the
        // time the checks after the loop repeat it.
        const TokenCheck check = verifier->Verify(c.token, user, kNow);
        EXPECT_EQ(check.ok, c.ok) << c.what << ": " << check.reason;
        EXPECT_EQ(check.reason, c.reason) << c.what;
    }
    // A token already checked once is still held to its dates and its user.
    EXPECT_EQ(verifier->Verify(good, user, kNow + 7200).reason, "identity token expired");
    EXPECT_EQ(verifier->Verify(good, "g999", kNow).reason, "identity token is for another user");
    // The two refusals just above must not spoil the token for its real user.
    EXPECT_TRUE(verifier->Verify(good, user, kNow).ok);
}

TEST_F(TokenVerifierTest, BadIssuerFilesAreRefusedAtLoad) {
    // A usable key file has to exist, or the entry without an audience would be refused for its
    // missing keys instead.
    std::ofstream(dir_.File("ec.jwks")) << ec_->Jwks();
    std::ofstream(dir_.File("hmac.jwks"))
        << "{\"keys\":[{\"kty\":\"oct\",\"kid\":\"h\",\"k\":\"c2VjcmV0\"}]}";
    const std::vector<std::string> bad = {
        "not json",
        "{\"issuers\":[]}",
        "{\"issuers\":[{\"issuer\":\"x\",\"jwks\":\"ec.jwks\"}]}",  // no audience
        "{\"issuers\":[{\"issuer\":\"x\",\"audience\":\"a\",\"jwks\":\"missing.jwks\"}]}",
        "{\"issuers\":[{\"issuer\":\"x\",\"audience\":\"a\",\"jwks\":\"hmac.jwks\"}]}",  // a shared secret
    };
    for (const std::string& text : bad) {
        // Opening the stream truncates the file, so each text fully replaces the one before.
        std::ofstream(dir_.File("issuers.json")) << text;
        // Declared inside the loop so that a message from an earlier file cannot satisfy the check
        // for a non-empty error.
        std::string error;
        EXPECT_FALSE(TokenVerifier::Load(dir_.File("issuers.json"), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(TokenVerifierTest, SaveRequestsNeedTheOwnersTokenAndChangeNothingWithout) {
    const auto verifier = LoadVerifier();
    ASSERT_TRUE(verifier);
    std::string error;
    auto store = SaveStore::Open(dir_.File("saves.sqlite"), error);
    ASSERT_TRUE(store) << error;
    HandlerConfig config;
    // The handler gets a plain pointer to the verifier and a reference to the store. Both are
    // declared before it, so they are destroyed after it.
    config.verifier = verifier.get();
    config.clock = [] { return kNow; };
    const SaveRequestHandler handler(*store, config);
    const std::string path(SaveRequestHandler::kScriptPath);
    const std::string form = "application/x-www-form-urlencoded";
    const std::string set =
        EncodeForm({{"SetUserData", ""}, {"userID", "1000"}, {"DataJson", "{\"key_stage\":1,\"levelCastle\":1,\"totalCoin\":9000}"}});
    const std::string owner = "Bearer " + ec_->Token(Claims("1000", kNow + 3600));
    // This token is valid in every respect except that it names another user, so a refusal can
    // only rest on the subject.
    const std::string other = "Bearer " + ec_->Token(Claims("2000", kNow + 3600));

    EXPECT_EQ(handler.Handle({"POST", path, "", form, set, ""}).status, 401);
    EXPECT_EQ(handler.Handle({"POST", path, "", form, set, other}).status, 401);
    // The owner reads "0", not a save, which shows that the two refused writes stored nothing.
    EXPECT_EQ(handler.Handle({"GET", path, "GetUserData&userID=1000", "", "", owner}).body, "0");
    const SaveReply written = handler.Handle({"POST", path, "", form, set, owner});
    EXPECT_EQ(written.status, 200);
    EXPECT_EQ(written.body, "OK");
    const SaveReply stolen = handler.Handle({"GET", path, "GetUserData&userID=1000", "", "", other});
    EXPECT_EQ(stolen.status, 401);
    // The coin total from the stored save must not slip out in the body of a refusal.
    EXPECT_EQ(stolen.body.find("9000"), std::string::npos);
    EXPECT_EQ(stolen.note, "identity token is for another user");
    EXPECT_EQ(stolen.body, "identity token not accepted");  // which check failed is for the log only
    EXPECT_EQ(handler.Handle({"GET", path, "GetUserData&userID=1000", "", "", owner}).body,
              "{\"key_stage\":1,\"levelCastle\":1,\"totalCoin\":9000}");
}

}  // namespace
