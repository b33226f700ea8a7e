// Desktop logins: no account server, so a login returns the id set in the settings or a stable
// id made for this data folder. "login.fail" makes every login fail.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/services/Social.h"
#include "engine/services/desktop/DesktopFactories.h"
#include "engine/services/desktop/DesktopIdentity.h"

namespace {

constexpr const char* kAccountsFile = "desktop-accounts.json";

// Digits only, so the id travels in URLs and forms unchanged.
std::string NewId(const std::string& service) {
    // An identity, not game randomness: it must differ between data folders, so it does not
    // come from the seeded game generator.
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    std::string id = service == "google" ? "g" : "10";
    for (int i = 0; i < 15; ++i) id += static_cast<char>('0' + gen() % 10);
    return id;
}

// The desktop's account for `service` is the id set in the settings, or the one made for this
// data folder; it vouches for that id only.
std::string DesktopToken(const std::string& service, const std::string& userId) {
    if (userId.empty()) return {};
    std::string own = Settings::GetString("login." + service + "UserId", "");
    if (own.empty()) own = DesktopServices::StableUserId(service);
    if (userId != own) return {};
    return DesktopIdentity::Sign(userId, std::time(nullptr));
}

class DesktopFacebook final : public FacebookService {
public:
    bool IsInitialized() const override { return initialized_; }

    void Init(std::function<void()> onInitComplete, std::function<void(bool)>) override {
        initialized_ = true;
        if (onInitComplete) MainThread::Post(std::move(onInitComplete));
    }

    void ActivateApp() override { Log::Debug("Facebook (desktop): app activated"); }

    void LogInWithReadPermissions(const std::vector<std::string>&,
                                  std::function<void(const LoginResult&)> callback) override {
        LoginResult result;
        if (!initialized_) {
            result.error = "Facebook is not initialised";
        } else if (Settings::GetBool("login.fail", false)) {
            result.error = "login refused (login.fail is set)";
        } else {
            result.success = true;
            result.userId = Settings::GetString("login.facebookUserId", "");
            if (result.userId.empty()) result.userId = DesktopServices::StableUserId("facebook");
        }
        loggedIn_ = result.success;
        userId_ = result.userId;
        if (!result.success) Log::Info("Facebook (desktop): {}", result.error);
        MainThread::Post([callback = std::move(callback), result] {
            if (callback) callback(result);
        });
    }

    bool IsLoggedIn() const override { return loggedIn_; }
    std::string UserId() const override { return loggedIn_ ? userId_ : std::string(); }
    std::string IdToken(const std::string& userId) override { return DesktopToken("facebook", userId); }

private:
    bool initialized_ = false;
    bool loggedIn_ = false;
    std::string userId_;
};

class DesktopGoogle final : public GoogleGamesService {
public:
    void InitializeInstance(const GoogleGamesConfig&) override { configured_ = true; }
    void SetDebugLogEnabled(bool on) override { debug_ = on; }
    void Activate() override { active_ = true; }
    bool IsActive() const override { return active_; }

    void Authenticate(std::function<void(bool)> callback) override {
        bool ok = false;
        if (!configured_ || !active_) {
            Log::Info("Google (desktop): sign-in before the platform was started");
        } else if (Settings::GetBool("login.fail", false)) {
            Log::Info("Google (desktop): sign-in refused (login.fail is set)");
        } else {
            ok = true;
            userId_ = Settings::GetString("login.googleUserId", "");
            if (userId_.empty()) userId_ = DesktopServices::StableUserId("google");
            if (debug_) Log::Debug("Google (desktop): signed in as {}", userId_);
        }
        authenticated_ = ok;
        if (!ok) userId_.clear();
        MainThread::Post([callback = std::move(callback), ok] {
            if (callback) callback(ok);
        });
    }

    bool IsAuthenticated() const override { return authenticated_; }
    std::string LocalUserId() const override { return authenticated_ ? userId_ : std::string(); }
    std::string IdToken(const std::string& userId) override { return DesktopToken("google", userId); }

private:
    bool configured_ = false;
    bool active_ = false;
    bool debug_ = false;
    bool authenticated_ = false;
    std::string userId_;
};

}  // namespace

namespace DesktopServices {

std::string StableUserId(const std::string& service) {
    // Also remembered in memory, so a folder that cannot be written still keeps one id per run.
    static std::map<std::string, std::string> known;
    const std::string key = Paths::DataDir() + "|" + service;

    const std::string path = Paths::Data(kAccountsFile);
    nlohmann::json accounts = nlohmann::json::object();
    if (std::ifstream in(path, std::ios::binary); in) {
        std::stringstream ss;
        ss << in.rdbuf();
        accounts = nlohmann::json::parse(ss.str(), nullptr, false);
        if (accounts.is_discarded() || !accounts.is_object()) {
            // Kept aside rather than overwritten: it may still hold an id worth recovering.
            in.close();
            const std::string aside = path + ".damaged";
            std::remove(aside.c_str());
            std::rename(path.c_str(), aside.c_str());
            Log::Warn("{} is damaged (kept as {}); making new desktop login ids", kAccountsFile, aside);
            accounts = nlohmann::json::object();
        }
    }
    if (auto it = accounts.find(service);
        it != accounts.end() && it->is_string() && !it->get<std::string>().empty())
        return known[key] = it->get<std::string>();

    auto remembered = known.find(key);
    const std::string id = remembered != known.end() ? remembered->second : NewId(service);
    accounts[service] = id;
    // Written beside and then renamed, so a crash never leaves half a file.
    const std::string temp = path + ".tmp";
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << accounts.dump(2) << "\n";
        ok = static_cast<bool>(out);
    }
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        Log::Warn("cannot write {}; the desktop {} login id lasts only this run", path, service);
    }
    return known[key] = id;
}

std::unique_ptr<FacebookService> MakeFacebook(const DesktopServiceOptions&) {
    return std::make_unique<DesktopFacebook>();
}
std::unique_ptr<GoogleGamesService> MakeGoogle(const DesktopServiceOptions&) {
    return std::make_unique<DesktopGoogle>();
}

}  // namespace DesktopServices
