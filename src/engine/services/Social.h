#pragma once
// Social logins: Facebook and Google game services. The game needs an initialised flag, an
// initialise call with a completion notice, the activation report, and from each login a
// success flag and a user id. Every callback runs on the main thread.
//
// Each login also vouches for its user with a signed identity token (a JWT: on a phone the
// provider's ID token), which the game sends to its save server as proof. Tokens are secrets:
// never log, show or store them.
#include <functional>
#include <string>
#include <vector>

struct LoginResult {
    bool success = false;
    std::string userId;  // empty unless success
    std::string error;   // why it failed (shown in logs only)
};

class FacebookService {
public:
    virtual ~FacebookService() = default;
    virtual bool IsInitialized() const = 0;
    /// Starts the SDK. `onInitComplete` runs once it is done, whether or not it succeeded;
    /// `onHideUnity` tells when the game is hidden (true) or shown again (false).
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool hidden)> onHideUnity = {}) = 0;
    /// Reports that the app was opened (install and session statistics).
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> callback) = 0;
    virtual bool IsLoggedIn() const = 0;
    /// User id of the current access token; empty when not logged in.
    virtual std::string UserId() const = 0;
    /// A current identity token for `userId` when this device's login is that user (also after
    /// a restart, as the SDK's silent login would); empty when it cannot vouch for it.
    virtual std::string IdToken(const std::string& /*userId*/) { return {}; }
};

/// Sign-in configuration; the game only ever uses the defaults.
struct GoogleGamesConfig {
    bool requestEmail = false;
    bool requestServerAuthCode = false;
};

class GoogleGamesService {
public:
    virtual ~GoogleGamesService() = default;
    virtual void InitializeInstance(const GoogleGamesConfig& config) = 0;
    virtual void SetDebugLogEnabled(bool on) = 0;
    /// Makes this the active social platform.
    virtual void Activate() = 0;
    virtual bool IsActive() const = 0;
    /// Authenticates the local user; the callback gets success or not.
    virtual void Authenticate(std::function<void(bool success)> callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    /// Id of the authenticated local user; empty before a successful Authenticate.
    virtual std::string LocalUserId() const = 0;
    /// As FacebookService::IdToken.
    virtual std::string IdToken(const std::string& /*userId*/) { return {}; }
};
