/*
 * Brings up the Facebook and Google game services when the component starts. If Facebook is
 * already initialised the app is activated directly, otherwise InitCallback does it; the Google
 * setup does not depend on the outcome.
 */
#include "services/InitController.h"

#include "engine/services/Services.h"
#include "engine/services/Social.h"

void InitController::Start() {
    Singleton<InitController>::Start();

    FacebookService& facebook = Services::Facebook();
    if (facebook.IsInitialized())
        facebook.ActivateApp();
    else
        facebook.Init(&InitController::InitCallback, [](bool) {});  // hiding the game needs nothing

    GoogleGamesService& google = Services::Google();
    google.InitializeInstance(GoogleGamesConfig{});
    google.SetDebugLogEnabled(true);
    google.Activate();
}

void InitController::InitCallback() {
    FacebookService& facebook = Services::Facebook();
    // The callback receives no result, so the service's state is asked again.
    if (facebook.IsInitialized())
        facebook.ActivateApp();
    else
        Log::Warn("Failed to Initialize the Facebook SDK");
}
