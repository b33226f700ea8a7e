// The game's own login layer and save requests against a verifying server: a desktop login signs
// its token with a key pair made in the data folder, every save request carries it, and the server
// takes it for that user only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ServerTestSupport.h"
#include "core/SaveServer.h"
#include "core/SaveStore.h"
#include "core/TokenVerifier.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/services/Services.h"
#include "engine/services/Social.h"
#include "engine/services/desktop/DesktopIdentity.h"
#include "state/CloudSave.h"

using namespace oak_server;
using namespace server_test;

namespace {

::HttpResult Finish(const std::shared_ptr<HttpRequest>& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!request->done() && std::chrono::steady_clock::now() < deadline) {
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request->result();
}

std::string SignInWithGoogle() {
    GoogleGamesService& google = Services::Google();
    google.InitializeInstance({});
    google.Activate();
    bool answered = false, ok = false;
    google.Authenticate([&](bool success) {
        answered = true;
        ok = success;
    });
    for (int i = 0; i < 10 && !answered; ++i) MainThread::RunPending();
    return answered && ok ? google.LocalUserId() : std::string{};
}

TEST(DesktopLoginTokenTest, ALoginUploadsAndRestoresThroughAVerifyingServer) {
    TempDir dir;
    Paths::SetDataDir(dir.Path());
    Services::Reset();
    const std::string user = SignInWithGoogle();
    ASSERT_FALSE(user.empty());

    // First use makes the key pair (private, owner only) and its public JWKS beside it.
    ASSERT_FALSE(Services::Google().IdToken(user).empty());
    const std::string keyFile = Paths::Data(DesktopIdentity::kDefaultKeyFile);
    struct stat info {};
    ASSERT_EQ(stat(keyFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(Services::Google().IdToken("g-someone-else").empty());  // it vouches for its own account only

    std::ofstream(dir.File("issuers.json"))
        << "{\"issuers\":[{\"issuer\":\"" << DesktopIdentity::kIssuer << "\",\"audience\":\""
        << DesktopIdentity::kAudience << "\",\"jwks\":\"login-token-key.pem.jwks.json\"}]}";
    std::string error;
    const auto verifier = TokenVerifier::Load(dir.File("issuers.json"), error);
    ASSERT_TRUE(verifier) << error;
    auto store = SaveStore::Open(dir.File("saves.sqlite"), error);
    ASSERT_TRUE(store) << error;
    std::vector<std::string> lines;
    std::mutex linesMutex;
    HandlerConfig config;
    config.verifier = verifier.get();
    SaveServer server(
        *store,
        [&](std::string_view line) {
            std::lock_guard lock(linesMutex);
            lines.emplace_back(line);
        },
        config);
    ASSERT_EQ(server.Bind({"127.0.0.1", 0, "", "", {}, {}}), "");
    std::thread serving([&] { server.Run(); });
    Settings::SetString("saveServer.baseUrl", "http://127.0.0.1:" + std::to_string(server.Port()));

    const std::string early = LateGameRecord(400);
    const std::string later = SampleRecord(100, 3);
    ::HttpResult r = Finish(CloudSave::GetUserData(user));
    EXPECT_EQ(r.status, 200) << r.error;
    EXPECT_EQ(r.body, "0");
    EXPECT_TRUE(CloudSave::IsAcknowledged(Finish(CloudSave::CreateUserData(user, early, "1.0"))));
    EXPECT_TRUE(CloudSave::IsAcknowledged(Finish(CloudSave::SetUserData(user, later, "1.0"))));
    EXPECT_EQ(Finish(CloudSave::GetUserData(user)).body, later);

    // Support puts the first version back; the next login reads it.
    ASSERT_EQ(store->Restore(user, 1).status, RestoreResult::Status::Restored);
    EXPECT_EQ(Finish(CloudSave::GetUserData(user)).body, early);

    // No token for an account that is not this desktop's: refused, nothing written.
    r = Finish(CloudSave::SetUserData("g-someone-else", later, "1.0"));
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(store->Get("g-someone-else").status, LookupResult::Status::Missing);

    server.Stop();
    serving.join();
    const std::string token = Services::Google().IdToken(user);
    const std::string signature = token.substr(token.rfind('.') + 1);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(signature.substr(0, 16)), std::string::npos) << line;
    Settings::Clear();
    Services::Reset();
}

}  // namespace
