#pragma once
// The login dialog of the start menu: Facebook, Google or guest. A login asks the save server
// for the user's record: none ("0") creates it from the device's progress, otherwise the
// server's record replaces the device's. Requests are polled by routines; the frame never waits.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "state/LoginState.h"

class GameObject;
class SpriteRenderer;
class TextMesh;

class LoginDialog : public Behaviour {
public:
    /// The logged-in user id; empty until a login succeeds. Saved under "_myFile".
    static inline std::string& myFile = LoginState::myFile;

    // Set by the scene.
    Ref<GameObject> loadingOverlay;
    Ref<TextMesh> googleTitle;
    Ref<TextMesh> googleDescription;
    Ref<SpriteRenderer> googleLogo;
    Ref<SpriteRenderer> googleButton;

    void LoginWithFacebook();
    void LoginWithGoogle();
    void LoginWithGuest();
    void CloseLoginDialog();
    void DownloadDataFromServer(const std::string& userID);

    /// Facebook's answer to the login request.
    void AuthCallback();
    void GoogleCallback(bool success);

    static constexpr const char* kMsgLoginFacebook = "Please login to sync other devices!";
    static constexpr const char* kMsgConnection = "Please check your connection and try again!";

protected:
    void Start() override;

private:
    Routine GetDataUser(std::string userID);
    Routine CreateUser(std::string jsonData, std::string userID, std::string version);
    void ShowLoading(bool on);
    /// A login that could not complete: the device keeps its progress and its previous login.
    void AbandonLogin();

    int loginBefore_ = 0;
    std::string myFileBefore_;
};
