#include "app/LoginDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/Social.h"
#include "services/DialogManager.h"
#include "state/CloudSave.h"
#include "state/SaveGameController.h"
#include "state/UserSaveData.h"

namespace {
constexpr const char* kLoginKey = "login";
}  // namespace

int LoginDialog::StoredLogin() {
    const int login = Prefs::GetInt(kLoginKey, kNone);
    if ((login == kFacebook || login == kGoogle) && myFile.empty()) return kNone;
    return login;
}

void LoginDialog::Start() {
    if (auto* t = googleTitle.Get()) t->text = "Google";
    if (auto* d = googleDescription.Get())
        d->text = "Use Google Sign-in to safeguard your progress and to play on multiple devices";
    if (auto* l = googleLogo.Get()) l->SetSprite("Google_plus2");
    if (auto* b = googleButton.Get()) b->SetSprite("loginGG");
}

void LoginDialog::OnDisable() {
    // The routines of an attempt stop with the dialog; nothing of it was committed.
    if (signingIn_) {
        Log::Info("login abandoned: the login dialog went away before the server answered");
        signingIn_ = false;
        pendingLogin_ = kNone;
        pendingUserId_.clear();
        ShowLoading(false);
    }
}

void LoginDialog::LoginWithFacebook() {
    if (signingIn_) return;
    signingIn_ = true;
    Ref<LoginDialog> self(this);
    Services::Facebook().LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                                  [self](const LoginResult&) {
                                                      if (auto* d = self.Get()) d->AuthCallback();
                                                  });
}

void LoginDialog::LoginWithGoogle() {
    if (signingIn_) return;
    signingIn_ = true;
    Ref<LoginDialog> self(this);
    Services::Google().Authenticate([self](bool success) {
        if (auto* d = self.Get()) d->GoogleCallback(success);
    });
}

void LoginDialog::LoginWithGuest() {
    if (signingIn_) return;
    Prefs::SetInt(kLoginKey, kGuest);
    Prefs::Save();
    SceneManager::LoadScene("SelectMap");
}

void LoginDialog::CloseLoginDialog() {
    if (signingIn_) return;  // the overlay is up while the server is asked
    gameObject().SetActive(false);
}

void LoginDialog::DownloadDataFromServer(const std::string& userID) {
    StartCoroutine(GetDataUser(userID));
}

void LoginDialog::AuthCallback() {
    if (pendingLogin_ != kNone) return;  // the server is already being asked about an earlier answer
    FacebookService& fb = Services::Facebook();
    if (!fb.IsLoggedIn()) {
        signingIn_ = false;
        DialogManager::instance().ShowMessageDialog(kMsgLoginFacebook);
        return;
    }
    BeginServerLogin(kFacebook, fb.UserId());
}

void LoginDialog::GoogleCallback(bool success) {
    if (pendingLogin_ != kNone) return;
    if (!success) {
        signingIn_ = false;
        DialogManager::instance().ShowMessageDialog(kMsgConnection);
        return;
    }
    BeginServerLogin(kGoogle, Services::Google().LocalUserId());
}

void LoginDialog::BeginServerLogin(int kind, const std::string& userId) {
    signingIn_ = true;
    pendingLogin_ = kind;
    pendingUserId_ = userId;
    // A sign-in may come while the dialog is hidden (the menu's login button, --login): the
    // dialog shows itself with its overlay, and its routines need it active.
    gameObject().SetActive(true);
    ShowLoading(true);
    DownloadDataFromServer(userId);
    Log::Info("{}", userId);
}

Routine LoginDialog::GetDataUser(std::string userID) {
    auto request = CloudSave::GetUserData(userID);
    co_await WaitUntil([&request] { return request->done(); });
    const HttpResult r = request->result();
    if (r.isError) {
        Log::Info("Loi lay diu lieu{}", r.error);
        AbandonLogin(kMsgConnection);
        co_return;
    }
    if (r.body == CloudSave::kNoData) {
        Log::Info("Tao user moi{}", r.body);
        StartCoroutine(CreateUser(UserSaveData::Build(), userID, Services::Device().AppVersion()));
        co_return;
    }
    // The record is the player's progress: logged by size only.
    Log::Info("Lay du lieu thanh cong ({} bytes)", r.body.size());
    std::string error;
    if (!UserSaveData::Restore(r.body, error)) {
        Log::Error("the save server's record for this account cannot be used: {}", error);
        AbandonLogin(kMsgConnection);
        co_return;
    }
    CommitLogin();
    SceneManager::LoadScene("SelectMap");
}

Routine LoginDialog::CreateUser(std::string jsonData, std::string userID, std::string version) {
    auto request = CloudSave::CreateUserData(userID, jsonData, version);
    co_await WaitUntil([&request] { return request->done(); });
    const HttpResult& r = request->result();
    if (!CloudSave::IsAcknowledged(r)) {
        if (r.isError)
            Log::Info("{}", r.error);
        else
            Log::Warn("the save server did not create the account: status {} ({} bytes)", r.status,
                      r.body.size());
        AbandonLogin(kMsgConnection);
        co_return;
    }
    CommitLogin();
    SceneManager::LoadScene("SelectMap");
}

void LoginDialog::CommitLogin() {
    myFile = pendingUserId_;
    Prefs::SetInt(kLoginKey, pendingLogin_);
    // One transaction: the login, its id and the progress it goes with (the restored record).
    SaveGameController::SaveAllGame();
    signingIn_ = false;
    pendingLogin_ = kNone;
    pendingUserId_.clear();
}

void LoginDialog::AbandonLogin(const char* message) {
    // Login, id and progress were never changed: the device keeps its own, so no upload
    // overwrites the server's copy with it, and the dialog can be used again.
    signingIn_ = false;
    pendingLogin_ = kNone;
    pendingUserId_.clear();
    ShowLoading(false);
    DialogManager::instance().ShowMessageDialog(message);
}

void LoginDialog::ShowLoading(bool on) {
    if (auto* o = loadingOverlay.Get()) o->SetActive(on);
}
