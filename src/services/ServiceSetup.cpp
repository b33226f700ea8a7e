#include "services/ServiceSetup.h"

#include "engine/services/DesktopServices.h"
#include "services/App.h"

namespace ServiceSetup {

const char* Version() {
    return OAK_APP_VERSION;
}

void InstallDesktop(bool interactive) {
    DesktopServiceOptions o;
    o.interactive = interactive;
    o.appName = App::kDisplayName;
    o.appId = App::kBundleId;
    o.appVersion = Version();
    DesktopServices::Install(o);
}

}  // namespace ServiceSetup
