/*
 * Starts the ad and purchase services once per process and makes sure the three service components
 * exist on App's object. Start hands over to StartRuntime, where one flag guards the service
 * initialisation, while the registry references decide separately whether each component is added.
 */
#include "services/App.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/services/Ads.h"
#include "engine/services/Purchases.h"
#include "engine/services/Services.h"
#include "services/AdsController.h"
#include "services/RateController.h"
#include "services/store/IapController.h"

namespace {
bool gRuntimeStarted = false;
}

bool App::RuntimeStarted() {
    return gRuntimeStarted;
}

void App::ResetRuntimeForTests() {
    gRuntimeStarted = false;
    Ad.Reset();
    Iap.Reset();
    Rate.Reset();
}

void App::Start() {
    Singleton<App>::Start();
    StartRuntime();
}

void App::StartRuntime() {
    // The flag outlives any App object: a second App skips initialisation but still adds the
    // components that are not registered.
    if (!gRuntimeStarted) {
        gRuntimeStarted = true;
        // The app key is a secret: handed over, never logged.
        Services::Ads().Initialize(Settings::GetString("ads.appKey", ""));
        Services::Purchases().Initialize(IapController::Catalogue());
    }
    // Components register themselves in Awake.
    if (!Ad) gameObject().AddComponent<AdsController>();
    if (!Rate) gameObject().AddComponent<RateController>();
    if (!Iap) gameObject().AddComponent<IapController>();
}
