#include "app/LoginDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/Social.h"
#include "services/DialogManager.h"
#include "state/CloudSave.h"
#include "state/UserSaveData.h"

namespace {
constexpr const char* kLoginKey = "login";

void StoreLogin(int value) {
    Prefs::SetInt(kLoginKey, value);
    Prefs::Save();
}
}  // namespace

void LoginDialog::Start() {
    if (auto* t = googleTitle.Get()) t->text = "Google";
    if (auto* d = googleDescription.Get())
        d->text = "Use Google Sign-in to safeguard your progress and to play on multiple devices";
    if (auto* l = googleLogo.Get()) l->SetSprite("Google_plus2");
    if (auto* b = googleButton.Get()) b->SetSprite("loginGG");
}

void LoginDialog::LoginWithFacebook() {
    Ref<LoginDialog> self(this);
    Services::Facebook().LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                                  [self](const LoginResult&) {
                                                      if (auto* d = self.Get()) d->AuthCallback();
                                                  });
}

void LoginDialog::LoginWithGoogle() {
    Ref<LoginDialog> self(this);
    Services::Google().Authenticate([self](bool success) {
        if (auto* d = self.Get()) d->GoogleCallback(success);
    });
}

void LoginDialog::LoginWithGuest() {
    StoreLogin(3);
    SceneManager::LoadScene("SelectMap");
}

void LoginDialog::CloseLoginDialog() { gameObject().SetActive(false); }

void LoginDialog::DownloadDataFromServer(const std::string& userID) { StartCoroutine(GetDataUser(userID)); }

void LoginDialog::AuthCallback() {
    FacebookService& fb = Services::Facebook();
    if (!fb.IsLoggedIn()) {
        DialogManager::instance().ShowMessageDialog(kMsgLoginFacebook);
        return;
    }
    loginBefore_ = Prefs::GetInt(kLoginKey, 0);
    myFileBefore_ = myFile;
    ShowLoading(true);
    myFile = fb.UserId();
    StoreLogin(1);
    DownloadDataFromServer(myFile);
    Log::Info("{}", myFile);
}

void LoginDialog::GoogleCallback(bool success) {
    if (!success) {
        DialogManager::instance().ShowMessageDialog(kMsgConnection);
        return;
    }
    loginBefore_ = Prefs::GetInt(kLoginKey, 0);
    myFileBefore_ = myFile;
    ShowLoading(true);
    myFile = Services::Google().LocalUserId();
    StoreLogin(2);
    DownloadDataFromServer(myFile);
    Log::Info("{}", myFile);
}

Routine LoginDialog::GetDataUser(std::string userID) {
    auto request = CloudSave::GetUserData(userID);
    co_await WaitUntil([&request] { return request->done(); });
    const HttpResult r = request->result();
    if (r.isError) {
        Log::Info("Loi lay diu lieu{}", r.error);
        AbandonLogin();
        co_return;
    }
    if (r.body == "0") {
        Log::Info("Tao user moi{}", r.body);
        StartCoroutine(CreateUser(UserSaveData::Build(), userID, Services::Device().AppVersion()));
        co_return;
    }
    // The record is the player's progress: logged by size only.
    Log::Info("Lay du lieu thanh cong ({} bytes)", r.body.size());
    std::string error;
    if (!UserSaveData::Restore(r.body, error)) {
        Log::Error("the save server's record for this account cannot be used: {}", error);
        AbandonLogin();
        co_return;
    }
    SceneManager::LoadScene("SelectMap");
}

Routine LoginDialog::CreateUser(std::string jsonData, std::string userID, std::string version) {
    auto request = CloudSave::CreateUserData(userID, jsonData, version);
    co_await WaitUntil([&request] { return request->done(); });
    if (request->result().isError) {
        Log::Info("{}", request->result().error);
        StoreLogin(0);
        myFile.clear();
        ShowLoading(false);
        DialogManager::instance().ShowMessageDialog(kMsgConnection);
        co_return;
    }
    SceneManager::LoadScene("SelectMap");
}

void LoginDialog::AbandonLogin() {
    // Keep the device's progress and the previous login, so no upload overwrites the server's
    // copy with it and the dialog can be used again.
    myFile = myFileBefore_;
    StoreLogin(loginBefore_);
    ShowLoading(false);
    DialogManager::instance().ShowMessageDialog(kMsgConnection);
}

void LoginDialog::ShowLoading(bool on) {
    if (auto* o = loadingOverlay.Get()) o->SetActive(on);
}
