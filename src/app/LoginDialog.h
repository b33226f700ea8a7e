#pragma once
// The login dialog of the start menu: Facebook, Google or guest. A login asks the save server
// for the user's record: none ("0") creates it from the device's progress, otherwise the
// server's record replaces the device's. Requests are polled by routines; the frame never waits.
//
// A sign-in is one attempt from the button press until the server's answer has been handled.
// The login kind ("login") and the user id (`myFile`) take their new values only when it
// succeeds (the record restored, or the new record acknowledged), saved together with the
// progress; until then nothing can upload under the new id. A second sign-in while one is in
// flight is ignored, and an attempt that is abandoned (a failed request, an unusable record,
// the dialog going away) leaves login, id and progress as they were before it.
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

    /// Values of the preference "login".
    static constexpr int kNone = 0;
    static constexpr int kFacebook = 1;
    static constexpr int kGoogle = 2;
    static constexpr int kGuest = 3;
    /// The stored login kind, read as the menu must: a Facebook or Google login without a user
    /// id (a save cut short) counts as none, so the dialog is offered again.
    static int StoredLogin();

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

    /// True from a sign-in button press until its attempt has ended.
    bool IsSigningIn() const { return signingIn_; }

    static constexpr const char* kMsgLoginFacebook = "Please login to sync other devices!";
    static constexpr const char* kMsgConnection = "Please check your connection and try again!";

protected:
    void Start() override;
    void OnDisable() override;

private:
    Routine GetDataUser(std::string userID);
    Routine CreateUser(std::string jsonData, std::string userID, std::string version);
    void ShowLoading(bool on);
    /// The service answered with `userId`: ask the save server about it.
    void BeginServerLogin(int kind, const std::string& userId);
    /// The server's answer is handled: the login and the user id become the new ones.
    void CommitLogin();
    /// The attempt ends without a login; nothing of it was committed.
    void AbandonLogin(const char* message);

    bool signingIn_ = false;
    int pendingLogin_ = kNone;
    std::string pendingUserId_;
};
