#include "services/App.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/services/Ads.h"
#include "engine/services/Services.h"
#include "services/AdsController.h"
#include "services/RateController.h"

// The purchase component lives with the store screens; App adds it once it exists.
#if __has_include("services/IapController.h")
#include "services/IapController.h"
#define OAK_HAVE_IAP_CONTROLLER 1
#endif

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
    if (!gRuntimeStarted) {
        gRuntimeStarted = true;
        // The app key is a secret: handed over, never logged.
        Services::Ads().Initialize(Settings::GetString("ads.appKey", ""));
    }
    // Components register themselves in Awake.
    if (!Ad) gameObject().AddComponent<AdsController>();
    if (!Rate) gameObject().AddComponent<RateController>();
#ifdef OAK_HAVE_IAP_CONTROLLER
    if (!Iap) gameObject().AddComponent<IapController>();
#endif
}
