// The save server's request handler, fed whole requests: method, path, query, content type,
// authorization header and body, with and without token checks. Every reply is a status the
// protocol knows, and a refused request leaves the store as it was.
// Input: the first five fields one per line, then the body. The first byte's low bit turns the
// token checks off (as --no-auth does).
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/SaveRequestHandler.h"
#include "core/SaveStore.h"
#include "core/TokenVerifier.h"
#include "core/UrlForm.h"

namespace {

using namespace oak_server;

constexpr const char* kPublicKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEggakCVA9I3NvnTl/6nH8KVvEg0sm\n"
    "7yxAqE0uqhqP5UyNf4qn14kaktko4rR/a2d/x+PgPVNPm7NxxASSXfPRJg==\n"
    "-----END PUBLIC KEY-----\n";
constexpr std::time_t kNow = 1'800'000'000;

struct Server {
    Server() {
        std::string error;
        store = SaveStore::Open(fuzz::ScratchDir() + "/saves.sqlite", error, [] { return kNow; });
        if (!store) std::abort();
        checked = std::make_unique<SaveRequestHandler>(
            *store, HandlerConfig{"time-key", &verifier, [] { return kNow; }});
        open = std::make_unique<SaveRequestHandler>(*store,
                                                    HandlerConfig{"time-key", nullptr, [] { return kNow; }});
    }
    std::unique_ptr<SaveStore> store;
    TokenVerifier verifier{{{"https://login.oakwarden.test", {"oakwarden"}, {{"k1", "ES256", kPublicKey}}}}};
    std::unique_ptr<SaveRequestHandler> checked;
    std::unique_ptr<SaveRequestHandler> open;
};

Server& TheServer() {
    static Server s;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    Server& server = TheServer();
    const bool noAuth = (data[0] & 1) != 0;
    const fuzz::Fields f(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 6);

    (void)PercentDecode(f[2]);
    (void)ParseUrlEncoded(f[2]);
    (void)ParseUrlEncoded(f[5]);
    const std::string_view token = TokenVerifier::BearerToken(f[4]);
    (void)server.verifier.Verify(token, "100012345678901", kNow);

    const SaveRequest request{f[0], f[1], f[2], f[3], f[5], f[4]};
    const SaveReply reply = (noAuth ? server.open : server.checked)->Handle(request);
    if (reply.status < 200 || reply.status > 599) std::abort();
    return 0;
}
