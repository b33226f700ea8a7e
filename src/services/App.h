#pragma once
// The registry of the service components: each registers itself here when it is created and
// stays reachable for the whole run. Starting App (once) starts the advertising, purchase and
// rating runtime: the ad service is initialised and the components are added to App's object.
#include "engine/core/Object.h"
#include "services/Singleton.h"

class AdsController;
class IapController;
class RateController;

class App : public Singleton<App> {
public:
    static constexpr const char* kTypeName = "App";

    static inline Ref<AdsController> Ad;
    static inline Ref<IapController> Iap;
    static inline Ref<RateController> Rate;

    /// The application's display name and identifier (the store's product ids begin with it).
    static constexpr const char* kDisplayName = "Oakwarden";
    static constexpr const char* kBundleId = "com.zenmora.oakwarden";

    /// True once the runtime has been started in this process.
    static bool RuntimeStarted();
    static void ResetRuntimeForTests();

protected:
    void Start() override;

private:
    void StartRuntime();
};
