/*
 * Performs a login described by text such as "facebook:123" with nobody at the screen. Install
 * stores the id in Settings and adds a scene listener; when "Menu" first loads, the listener
 * creates a LoginPresser, whose coroutine waits for the service, calls the matching LoginDialog
 * method and destroys its own object. Install does not check its text, so IsValid has to be asked
 * first.
 */
#include "app/ScriptedLogin.h"

#include "app/LoginDialog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Settings.h"
#include "engine/services/Services.h"
#include "engine/services/Social.h"
#include "engine/time/Time.h"

namespace {

struct Who {
    std::string kind;  // guest, facebook, google
    std::string id;
};

// Splits at the first colon only, so an id may contain more: "google:a:b" gives kind "google" and
// id "a:b".
Who Parse(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return {text, ""};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

// Does not check whether the object is active, so a dialog that is still closed is found too.
LoginDialog* FindDialog() {
    for (const auto& o : Engine::Objects())
        if (auto* d = o->GetComponent<LoginDialog>()) return d;
    return nullptr;
}

// Presses the login button on the menu's first frame, after the menu's own start step.
class LoginPresser : public Behaviour {
public:
    Who who;

protected:
    void Start() override { StartCoroutine(Press()); }

private:
    // The social services finish starting a little after the menu: wait for them (bounded).
    Routine Press() {
        // Unscaled time keeps the ten-second limit independent of the game's time scale.
        const double deadline = Time::unscaledTimeExact + 10.0;
        co_await WaitUntil([this, deadline] {
            // Running out of time only ends the wait; the login is still attempted afterwards.
            if (Time::unscaledTimeExact > deadline) return true;
            if (who.kind == "facebook") return Services::Facebook().IsInitialized();
            if (who.kind == "google") return Services::Google().IsActive();
            return true;
        });
        // Looked up after the wait, so no raw pointer is held across frames in which the dialog
        // could go away.
        LoginDialog* dialog = FindDialog();
        if (!dialog) {
            Log::Error("--login: the menu has no login dialog");
        } else if (who.kind == "guest") {
            dialog->LoginWithGuest();
        } else {
            Log::Info("--login: logging in with {}", who.kind);
            if (who.kind == "facebook")
                dialog->LoginWithFacebook();
            else
                dialog->LoginWithGoogle();
        }
        Destroy(&gameObject());
    }
};

}  // namespace

namespace ScriptedLogin {

bool IsValid(const std::string& text) {
    const Who s = Parse(text);
    // Compares the whole text because Parse also yields kind "guest" for "guest:" and "guest:5",
    // which are refused.
    if (s.kind == "guest") return text == "guest";
    return (s.kind == "facebook" || s.kind == "google") && !s.id.empty();
}

void Install(const std::string& text) {
    const Who who = Parse(text);
    if (who.kind == "facebook") Settings::SetString("login.facebookUserId", who.id);
    if (who.kind == "google") Settings::SetString("login.googleUserId", who.id);
    // The lambda is mutable so that done survives between calls; coming back to the menu later
    // does not log in again.
    SceneManager::AddLoadedListener([who, done = false](const std::string& name, int) mutable {
        if (done || name != "Menu") return;
        done = true;
        GameObject::Create("ScriptedLogin")->AddComponent<LoginPresser>()->who = who;
    });
}

}  // namespace ScriptedLogin
